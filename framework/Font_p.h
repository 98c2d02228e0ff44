#pragma once

// Framework-internal: the font properties that the text controls share.

#include <QApplication>
#include <QFont>

#include <algorithm>
#include <cstdint>
#include <string>

namespace fw::detail {

// FontName "System" (or "") is the system's user-interface font; FontSize 0 is
// its default size. FontUnit: 0 default (points), 1 pixels, 2 points,
// 3 inches, 4 millimetres.
struct FontSpec {
  std::string name = "System";
  float size = 0.0f;
  int64_t unit = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  QFont ToQFont() const {
    QFont font = QApplication::font();
    if (!name.empty() && name != "System") font.setFamily(QString::fromStdString(name));
    if (size > 0.0f) {
      // A layout list can hold any float: converting 1e30 to int is undefined,
      // and no text is legible, or cheap to draw, beyond this many units.
      constexpr double kLargest = 4096;
      auto limited = [&](double converted) { return std::min(converted, kLargest); };
      switch (unit) {
        case 1:
          font.setPixelSize(static_cast<int>(limited(size) + 0.5));
          break;
        case 3:
          font.setPointSizeF(limited(size * 72.0));
          break;
        case 4:
          font.setPointSizeF(limited(size * 72.0 / 25.4));
          break;
        default:
          font.setPointSizeF(limited(size));
          break;
      }
    }
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
  }
};

}  // namespace fw::detail
