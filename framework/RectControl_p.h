#pragma once

// Framework-internal: the toolkit side of a RectControl. Control classes (and
// the Appearance Pak) give the control its widget with SetWidget.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "framework/RectControl.h"

namespace fw {

struct RectControl::Impl {
  // NOTE: the wrapper owns its widget and deletes it in ~RectControl, unless
  // a parent widget already did (the QPointer is then null).
  QPointer<QWidget> widget;
  QRect rect{0, 0, 100, 100};  // in window content coordinates
  bool lockLeft = false, lockTop = false, lockRight = false, lockBottom = false;
  bool enabled = true, visible = true;
};

namespace detail {
// Gives the control its widget; the control owns it from then on.
void SetWidget(RectControl& control, QWidget* widget);
QWidget* WidgetOf(const RectControl& control);
// Puts the control's widget into the window's content area at its rectangle.
void PlaceInWindow(RectControl& control, QWidget* content);
}  // namespace detail

}  // namespace fw
