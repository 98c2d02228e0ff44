#pragma once

// Framework-internal: a control's font as the toolkit's.

#include <QApplication>
#include <QFont>

#include <algorithm>

#include "framework/ControlFont.h"

namespace fw::detail {

inline QFont ToQFont(const ControlFont::Description& d) {
  QFont font = QApplication::font();
  if (!d.name.empty() && d.name != "System") font.setFamily(QString::fromStdString(d.name));
  if (d.size > 0.0f) {
    // A layout list can hold any float: converting 1e30 to int is undefined,
    // and no text is legible, or cheap to draw, beyond this many units.
    static constexpr double kLargest = 4096;
    auto limited = [](double converted) { return std::min(converted, kLargest); };
    switch (d.unit) {
      case 1:
        font.setPixelSize(static_cast<int>(limited(d.size) + 0.5));
        break;
      case 3:
        font.setPointSizeF(limited(d.size * 72.0));
        break;
      case 4:
        font.setPointSizeF(limited(d.size * 72.0 / 25.4));
        break;
      default:
        font.setPointSizeF(limited(d.size));
        break;
    }
  }
  font.setBold(d.bold);
  font.setItalic(d.italic);
  font.setUnderline(d.underline);
  return font;
}

}  // namespace fw::detail
