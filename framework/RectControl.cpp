/*
 * Registers Control and RectControl and keeps a control's geometry and widget state. Each control
 * stores the rectangle it was last given, together with the window's content size at that moment.
 * CurrentRect derives the present rectangle from those two values and the edge locks, and
 * ApplyGeometry moves the widget there. The widget goes under the window's content area, or under
 * the InitialParent control's widget. Setters update Impl first and touch the widget only if it
 * exists, so values set earlier are applied when SetWidget runs. PlaceInWindow fixes the reference
 * size when the control enters its window.
 */
#include "framework/RectControl.h"

#include <algorithm>

#include "framework/ClassInfo.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Window.h"
#include "framework/Window_p.h"

namespace fw {

const ClassInfo& Control::StaticClass() {
  using T = PropertyType;
  static const ClassInfo& cls = RegisterClass({
      .name = "Control",
      .base = &Object::StaticClass(),
      // Numbered 0..2; a subclass's events follow its bases' (Delegate.h).
      .events = {"Close", "CreatePane", "Open"},
      .properties =
          {
              Declare<T::String>("Name", &Control::SetName),
              Declare<T::Integer>("Index", &Control::SetIndex),
              Declare<T::Integer>("TabPanelIndex", &Control::SetTabPanelIndex),
          },
  });
  return cls;
}

const ClassInfo& RectControl::StaticClass() {
  using R = RectControl;
  using T = PropertyType;
  static const ClassInfo& cls = RegisterClass({
      .name = "RectControl",
      .base = &Control::StaticClass(),
      // Numbered 3..14, after Control's.
      .events = {"ConstructContextualMenu", "ContextualMenuAction", "DragEnter", "DragExit",
                 "DragOver", "DropObject", "KeyDown", "KeyUp", "MouseEnter", "MouseExit",
                 "MouseMove", "MouseWheel"},
      .properties =
          {
              Declare<T::Integer>("Left", &R::SetLeft),
              Declare<T::Integer>("Top", &R::SetTop),
              Declare<T::Integer>("Width", &R::SetWidth),
              Declare<T::Integer>("Height", &R::SetHeight),
              Declare<T::Boolean>("LockLeft", &R::SetLockLeft),
              Declare<T::Boolean>("LockTop", &R::SetLockTop),
              Declare<T::Boolean>("LockRight", &R::SetLockRight),
              Declare<T::Boolean>("LockBottom", &R::SetLockBottom),
              Declare<T::Boolean>("Enabled", &R::SetEnabled),
              Declare<T::Boolean>("Visible", &R::SetVisible),
              Declare<T::Integer>("TabIndex", &R::SetTabIndex),
              Declare<T::Boolean>("TabStop", &R::SetTabStop),
              Declare<T::String>("Tooltip", &R::SetTooltip),
              Declare<T::String>("InitialParent", &R::SetInitialParent),
              Declare<T::Boolean>("Transparent", &R::SetTransparent),
              Declare<T::Boolean>("AllowAutoDeactivate", &R::SetAllowAutoDeactivate),
          },
  });
  return cls;
}

RectControl::RectControl() : d(std::make_unique<Impl>()) {}

RectControl::~RectControl() = default;

void RectControl::Constructor() { CheckUIThread(); }

namespace {

// An invalid QSize means the control has no window. CurrentRect then returns the stored rectangle
// unchanged.
QSize WindowSize(const RectControl& control) {
  const fw::Window* window = control.Window();
  return window ? window->impl().size : QSize();
}

// Stores `current` (at the window's current size) as the control's rectangle.
void SetRect(RectControl& control, QRect current) {
  // The rectangle is rebased to the window's present size, so later resizes are measured from now
  // rather than from an older reference.
  auto& d = control.impl();
  d.rect = current;
  d.reference = WindowSize(control);
  detail::ApplyGeometry(control);
}

}  // namespace

// Read from the derived rectangle, never from the widget's geometry, so the value is the same with
// or without a widget.
int64_t RectControl::Left() const { return detail::CurrentRect(*this).x(); }
int64_t RectControl::Top() const { return detail::CurrentRect(*this).y(); }
int64_t RectControl::Width() const { return detail::CurrentRect(*this).width(); }
int64_t RectControl::Height() const { return detail::CurrentRect(*this).height(); }

namespace {
// A coordinate or a size comes as a 64-bit integer (a layout list may hold
// any); the toolkit takes ints, and no widget is larger than QWIDGETSIZE_MAX.
// Clamping keeps the conversion exact and the edge-lock arithmetic in range.
int Coordinate(int64_t value) {
  // For example, 5,000,000,000 becomes QWIDGETSIZE_MAX and -5,000,000,000 becomes its negative.
  // Extent also turns any negative size into 0.
  return static_cast<int>(std::clamp<int64_t>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
int Extent(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, QWIDGETSIZE_MAX));
}
}  // namespace

void RectControl::SetLeft(int64_t left) {
  CheckUIThread();
  // Starting from CurrentRect keeps the other three values at their lock-adjusted positions.
  // SetRect then stores the whole rectangle with a fresh reference.
  QRect r = detail::CurrentRect(*this);
  r.moveLeft(Coordinate(left));
  SetRect(*this, r);
}
void RectControl::SetTop(int64_t top) {
  CheckUIThread();
  QRect r = detail::CurrentRect(*this);
  r.moveTop(Coordinate(top));
  SetRect(*this, r);
}
void RectControl::SetWidth(int64_t width) {
  CheckUIThread();
  QRect r = detail::CurrentRect(*this);
  r.setWidth(Extent(width));
  SetRect(*this, r);
}
void RectControl::SetHeight(int64_t height) {
  CheckUIThread();
  QRect r = detail::CurrentRect(*this);
  r.setHeight(Extent(height));
  SetRect(*this, r);
}

// A lock changes how later resizes move the control, never where it is now.
bool RectControl::LockLeft() const { return d->lockLeft; }
bool RectControl::LockTop() const { return d->lockTop; }
bool RectControl::LockRight() const { return d->lockRight; }
bool RectControl::LockBottom() const { return d->lockBottom; }
// The rebase comes before the flag changes. Example: x=10 was stored at width 400, and the window
// is now 500 with LockRight on, so CurrentRect gives x=110. SetRect stores 110 with reference 500,
// so clearing LockRight leaves the control at 110 instead of jumping back to 10.
void RectControl::SetLockLeft(bool lock) {
  CheckUIThread();
  SetRect(*this, detail::CurrentRect(*this));
  d->lockLeft = lock;
}
void RectControl::SetLockTop(bool lock) {
  CheckUIThread();
  SetRect(*this, detail::CurrentRect(*this));
  d->lockTop = lock;
}
void RectControl::SetLockRight(bool lock) {
  CheckUIThread();
  SetRect(*this, detail::CurrentRect(*this));
  d->lockRight = lock;
}
void RectControl::SetLockBottom(bool lock) {
  CheckUIThread();
  SetRect(*this, detail::CurrentRect(*this));
  d->lockBottom = lock;
}

bool RectControl::Enabled() const { return d->enabled; }
void RectControl::SetEnabled(bool enabled) {
  CheckUIThread();
  d->enabled = enabled;
  // Without a widget the value is only stored; SetWidget applies it later.
  if (d->widget) d->widget->setEnabled(enabled);
}

bool RectControl::Visible() const { return d->visible; }
void RectControl::SetVisible(bool visible) {
  CheckUIThread();
  d->visible = visible;
  if (d->widget) d->widget->setVisible(visible);
}

int64_t RectControl::TabIndex() const { return d->tabIndex; }
void RectControl::SetTabIndex(int64_t index) {
  CheckUIThread();
  d->tabIndex = index;
  // Any change rebuilds the whole window's tab order. A control in no window just keeps the
  // number.
  if (auto* window = Window()) detail::UpdateTabOrder(*window);
}

bool RectControl::TabStop() const { return d->tabStop; }
void RectControl::SetTabStop(bool stop) {
  CheckUIThread();
  d->tabStop = stop;
  // The policy is computed from focusPolicy, captured in SetWidget, so switching TabStop back on
  // restores the widget's own policy. For example, StrongFocus without TabFocus leaves ClickFocus.
  if (!d->widget) return;
  // Without a tab stop the control still takes the focus when clicked.
  d->widget->setFocusPolicy(stop ? d->focusPolicy
                                 : Qt::FocusPolicy(d->focusPolicy & ~Qt::TabFocus));
}

std::string RectControl::Tooltip() const { return d->tooltip; }
void RectControl::SetTooltip(std::string text) {
  CheckUIThread();
  d->tooltip = std::move(text);
  if (d->widget) d->widget->setToolTip(QString::fromStdString(d->tooltip));
}

const std::string& RectControl::InitialParent() const { return d->initialParent; }
void RectControl::SetInitialParent(std::string name) {
  CheckUIThread();
  d->initialParent = std::move(name);
  // Re-applying the geometry moves the widget under the new parent control at once, shifted into
  // that parent's coordinates.
  detail::ApplyGeometry(*this);
}

bool RectControl::Transparent() const { return d->transparent; }
void RectControl::SetTransparent(bool transparent) { d->transparent = transparent; }
bool RectControl::AllowAutoDeactivate() const { return d->allowAutoDeactivate; }
void RectControl::SetAllowAutoDeactivate(bool allow) { d->allowAutoDeactivate = allow; }

namespace detail {

// Records the widget's own focus policy before SetTabStop strips TabFocus from it. In the reverse
// order the stored policy would already be stripped, and TabStop could never restore it.
// Visibility is not set here; it waits for placement.
void SetWidget(RectControl& control, QWidget* widget) {
  auto& d = control.impl();
  d.widget.reset(widget);
  d.focusPolicy = widget->focusPolicy();
  widget->setEnabled(d.enabled);
  if (!d.tooltip.empty()) widget->setToolTip(QString::fromStdString(d.tooltip));
  control.SetTabStop(d.tabStop);
  ApplyGeometry(control);
}

QWidget* WidgetOf(const RectControl& control) { return control.impl().widget.get(); }

// Example: a rectangle of (10,20,100,30) is stored at reference 400x300, and the window is now
// 500x350, so dx=100 and dy=50. With both horizontal locks the width becomes 200; with LockRight
// alone x becomes 110. A width or height that would go negative stops at 0. LockLeft or LockTop
// alone, or no lock, leaves the rectangle as stored.
QRect CurrentRect(const RectControl& control) {
  const auto& d = control.impl();
  const QSize now = WindowSize(control);
  // A control that was never placed, or is not in a window, gets its rectangle exactly as set.
  if (!d.reference.isValid() || !now.isValid()) return d.rect;
  const int dx = now.width() - d.reference.width();
  const int dy = now.height() - d.reference.height();
  QRect r = d.rect;
  if (d.lockRight && d.lockLeft) {
    r.setWidth(std::max(0, d.rect.width() + dx));
  } else if (d.lockRight) {
    r.moveLeft(d.rect.x() + dx);
  }
  if (d.lockBottom && d.lockTop) {
    r.setHeight(std::max(0, d.rect.height() + dy));
  } else if (d.lockBottom) {
    r.moveTop(d.rect.y() + dy);
  }
  return r;
}

namespace {
// The control named as this one's InitialParent, when it has a widget.
RectControl* ParentControl(const RectControl& control) {
  // A name that is empty, unknown, not a RectControl, the control itself, or a control without a
  // widget gives null. The control then sits directly in the window's content area.
  const auto& d = control.impl();
  const fw::Window* window = control.Window();
  if (d.initialParent.empty() || !window) return nullptr;
  auto* parent = dynamic_cast<RectControl*>(window->_ControlByName(d.initialParent).get());
  if (!parent || parent == &control || !parent->impl().widget) return nullptr;
  return parent;
}
}  // namespace

// Without a window the rectangle is used as it stands. With a parent control it is shifted by the
// parent's current top-left corner, because a child widget's geometry is relative to its parent.
// Example: a control at (50,60) inside a parent at (40,40) puts its widget at (10,20).
void ApplyGeometry(RectControl& control) {
  auto& d = control.impl();
  if (!d.widget) return;
  QRect r = CurrentRect(control);
  const fw::Window* window = control.Window();
  if (!window) {
    d.widget->setGeometry(r);
    return;
  }
  QWidget* parentWidget = window->impl().content();
  if (RectControl* parent = ParentControl(control)) {
    parentWidget = parent->impl().widget.get();
    r.translate(-CurrentRect(*parent).topLeft());
  }
  // The widget is re-parented only when its parent widget changes. setParent hides a widget, so
  // the stored Visible flag is applied again right after.
  if (d.widget->parentWidget() != parentWidget) {
    d.widget->setParent(parentWidget);
    d.widget->setVisible(d.visible);
  }
  d.widget->setGeometry(r);
}

void PlaceInWindow(RectControl& control, QWidget* /*content*/) {
  auto& d = control.impl();
  // The rectangle set so far belongs to the window at its present size.
  if (!d.reference.isValid()) d.reference = WindowSize(control);
  ApplyGeometry(control);
  // Visibility is set even when ApplyGeometry did not re-parent the widget, so a widget that
  // already had the right parent still shows or hides as stored.
  if (d.widget) d.widget->setVisible(d.visible);
}

}  // namespace detail

}  // namespace fw
