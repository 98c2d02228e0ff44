#include "framework/RectControl.h"

#include "framework/ClassInfo.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"

namespace fw {

const ClassInfo& Control::StaticClass() {
  static const ClassInfo& cls =
      RegisterClass({.name = "Control",
                     .base = &Object::StaticClass(),
                     // Numbered 0..2; a subclass's events follow its bases' (Delegate.h).
                     .events = {"Close", "CreatePane", "Open"}});
  return cls;
}

const ClassInfo& RectControl::StaticClass() {
  static const ClassInfo& cls =
      RegisterClass({.name = "RectControl",
                     .base = &Control::StaticClass(),
                     // Numbered 3..14, after Control's.
                     .events = {"ConstructContextualMenu", "ContextualMenuAction", "DragEnter",
                                "DragExit", "DragOver", "DropObject", "KeyDown", "KeyUp",
                                "MouseEnter", "MouseExit", "MouseMove", "MouseWheel"}});
  return cls;
}

RectControl::RectControl() : d(std::make_unique<Impl>()) {}

RectControl::~RectControl() {
  if (d->widget) delete d->widget.data();
}

void RectControl::Constructor() { CheckUIThread(); }

namespace {
void Apply(RectControl::Impl& d) {
  if (d.widget) d.widget->setGeometry(d.rect);
}
}  // namespace

int64_t RectControl::Left() const { return d->rect.x(); }
int64_t RectControl::Top() const { return d->rect.y(); }
int64_t RectControl::Width() const { return d->rect.width(); }
int64_t RectControl::Height() const { return d->rect.height(); }

void RectControl::SetLeft(int64_t left) {
  d->rect.moveLeft(static_cast<int>(left));
  Apply(*d);
}
void RectControl::SetTop(int64_t top) {
  d->rect.moveTop(static_cast<int>(top));
  Apply(*d);
}
void RectControl::SetWidth(int64_t width) {
  d->rect.setWidth(static_cast<int>(width));
  Apply(*d);
}
void RectControl::SetHeight(int64_t height) {
  d->rect.setHeight(static_cast<int>(height));
  Apply(*d);
}

bool RectControl::LockLeft() const { return d->lockLeft; }
bool RectControl::LockTop() const { return d->lockTop; }
bool RectControl::LockRight() const { return d->lockRight; }
bool RectControl::LockBottom() const { return d->lockBottom; }
void RectControl::SetLockLeft(bool lock) { d->lockLeft = lock; }
void RectControl::SetLockTop(bool lock) { d->lockTop = lock; }
void RectControl::SetLockRight(bool lock) { d->lockRight = lock; }
void RectControl::SetLockBottom(bool lock) { d->lockBottom = lock; }

bool RectControl::Enabled() const { return d->enabled; }
void RectControl::SetEnabled(bool enabled) {
  d->enabled = enabled;
  if (d->widget) d->widget->setEnabled(enabled);
}

bool RectControl::Visible() const { return d->visible; }
void RectControl::SetVisible(bool visible) {
  d->visible = visible;
  if (d->widget) d->widget->setVisible(visible);
}

namespace detail {

void SetWidget(RectControl& control, QWidget* widget) {
  auto& d = control.impl();
  if (d.widget) delete d.widget.data();
  d.widget = widget;
  widget->setGeometry(d.rect);
  widget->setEnabled(d.enabled);
}

QWidget* WidgetOf(const RectControl& control) { return control.impl().widget; }

void PlaceInWindow(RectControl& control, QWidget* content) {
  auto& d = control.impl();
  if (!d.widget) return;
  d.widget->setParent(content);
  d.widget->setGeometry(d.rect);
  d.widget->setVisible(d.visible);
}

}  // namespace detail

}  // namespace fw
