#pragma once

// What a person sees of a window and its controls, as short texts, so a table
// of "what, seen, expected" rows reads like a description of the screen.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct Seen {
  const char* what;
  std::string seen;
  std::string expected;
};

inline void ExpectSeen(const char* list, std::initializer_list<Seen> rows) {
  for (const auto& row : rows) EXPECT_EQ(row.seen, row.expected) << list << ": " << row.what;
}

inline std::string Shown(bool value) { return value ? "yes" : "no"; }
inline std::string Shown(const QString& text) { return text.toStdString(); }
inline std::string Shown(QSize size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}
// A widget's place in `within` (the window's content) and its size.
inline std::string Placed(const QWidget* widget, const QWidget* within) {
  const QPoint at = widget->mapTo(within, QPoint(0, 0));
  return std::to_string(at.x()) + "," + std::to_string(at.y()) + " " + Shown(widget->size());
}
inline std::string TextColor(const QWidget* widget) {
  return widget->palette().color(QPalette::WindowText).name().toStdString();
}
// Which of bold, italic and underline the widget's font has; "" for none.
inline std::string Emphasis(const QWidget* widget) {
  std::string emphasis;
  if (widget->font().bold()) emphasis += "bold ";
  if (widget->font().italic()) emphasis += "italic ";
  if (widget->font().underline()) emphasis += "underline ";
  return emphasis;
}
// The user interface's own typeface and size, with no emphasis added.
inline std::string SystemFont(const QWidget* widget) {
  return Shown(widget->font().family() == QApplication::font().family() &&
               widget->font().pointSizeF() == QApplication::font().pointSizeF());
}
inline std::string HorizontalAlignment(const QLabel* label) {
  switch (label->alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
      return "centre";
    case Qt::AlignRight:
      return "right";
    default:
      return "left";
  }
}
inline std::string ScrollBar(Qt::ScrollBarPolicy policy) {
  switch (policy) {
    case Qt::ScrollBarAlwaysOn:
      return "always";
    case Qt::ScrollBarAlwaysOff:
      return "never";
    default:
      return "as needed";
  }
}
// The title-bar buttons a top-level window asks for.
inline std::string TitleButtons(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  std::string buttons;
  if (flags & Qt::WindowCloseButtonHint) buttons += "close ";
  if (flags & Qt::WindowMinimizeButtonHint) buttons += "minimise ";
  if (flags & Qt::WindowMaximizeButtonHint) buttons += "maximise ";
  return buttons;
}
// Whether the window stands in the middle of the screen, to the few pixels a
// frame around it adds.
inline std::string Centred(const QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return "no screen";
  const QPoint offset = window->frameGeometry().center() - screen->availableGeometry().center();
  return Shown(std::abs(offset.x()) <= 8 && std::abs(offset.y()) <= 8);
}

}  // namespace testing_support
