// A window's controls: adding them, finding them, and placing them again when
// the window changes size or their tab indexes change.
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Control.h"
#include "framework/RectControl.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Window_p.h"

namespace fw {

// Builds the object through the runtime but does not run its Constructor; a class that is not a
// Control throws IllegalCastException instead of returning.
std::shared_ptr<Object> Window::__New(const ClassInfo& controlClass) {
  auto object = RuntimeNewObject(controlClass);
  if (!std::dynamic_pointer_cast<Control>(object)) {
    throw IllegalCastException("class " + controlClass.name + " is not a control class");
  }
  return object;
}

void Window::_AddControl(std::string name, std::shared_ptr<Control> control) {
  CheckUIThread();
  Require(control, "the control to add");
  // A name already in use is not rejected; _ControlByName then finds the earlier control.
  control->SetName(std::move(name));
  control->window_ = this;
  d->controls.push_back(control);
  // Only rectangular controls get a place in the content area and a slot in the focus chain, which
  // is rebuilt from every control each time.
  if (auto rect = std::dynamic_pointer_cast<RectControl>(control)) {
    detail::PlaceInWindow(*rect, d->content());
    detail::UpdateTabOrder(*this);
  }
}

std::shared_ptr<Control> Window::_ControlByName(std::string_view name) const {
  for (const auto& c : d->controls) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

const std::vector<std::shared_ptr<Control>>& Window::Controls() const { return d->controls; }

namespace detail {

// Runs from the content's resize handler after the stored size has been updated.
void RelayoutControls(Window& window) {
  for (const auto& control : window.impl().controls) {
    if (auto* rect = dynamic_cast<RectControl*>(control.get())) ApplyGeometry(*rect);
  }
}

void UpdateTabOrder(Window& window) {
  std::vector<RectControl*> order;
  for (const auto& control : window.impl().controls) {
    auto* rect = dynamic_cast<RectControl*>(control.get());
    // Controls without a toolkit widget are left out of the chain.
    if (rect && rect->impl().widget) order.push_back(rect);
  }
  // Stable, so equal TabIndex values keep add order: A, B, C with indexes 2, 0, 2 chain as B, A,
  // C.
  std::stable_sort(order.begin(), order.end(),
                   [](RectControl* a, RectControl* b) { return a->TabIndex() < b->TabIndex(); });
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1]->impl().widget.get(), order[i]->impl().widget.get());
  }
}

}  // namespace detail

}  // namespace fw
