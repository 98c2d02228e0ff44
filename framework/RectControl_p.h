#pragma once

// Framework-internal: the toolkit side of a RectControl. Control classes (and
// the Appearance Pak) give the control its widget with SetWidget.

#include <QRect>
#include <QSize>
#include <QWidget>

#include <string>

#include "framework/Owned_p.h"
#include "framework/RectControl.h"

namespace fw {

struct RectControl::Impl {
  // The control's one widget: its own until it is placed in a window, the
  // window's from then on (null once the window has gone).
  detail::Owned<QWidget> widget;
  // The control's rectangle in window content coordinates as it was last set,
  // and the window's content size at that moment (invalid while the control is
  // in no window). The edge locks derive the current rectangle from these two,
  // never from the widget's geometry, so repeated resizes cannot drift.
  QRect rect{0, 0, 100, 100};
  QSize reference;
  bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
  bool enabled = true, visible = true;
  int64_t tabIndex = 0;
  bool tabStop = true;
  Qt::FocusPolicy focusPolicy = Qt::NoFocus;  // the widget's own, before TabStop
  std::string tooltip;
  std::string initialParent;
  bool transparent = false, allowAutoDeactivate = true;
};

namespace detail {
// Gives the control its widget, made by the control's class.
void SetWidget(RectControl& control, QWidget* widget);
QWidget* WidgetOf(const RectControl& control);
// The widget as the class that made it, or null once it has gone.
template <class W>
W* WidgetAs(const RectControl& control) {
  return static_cast<W*>(WidgetOf(control));
}
// Puts the control's widget into the window's content area (or into its
// parent control) at its rectangle. The control must already know its window.
void PlaceInWindow(RectControl& control, QWidget* content);
// The control's rectangle in window content coordinates at the window's
// current content size, after the edge locks.
QRect CurrentRect(const RectControl& control);
// Moves the widget to CurrentRect, relative to its parent widget.
void ApplyGeometry(RectControl& control);
}  // namespace detail

}  // namespace fw
