#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "framework/Control.h"
#include "framework/Runtime.h"

namespace fw {

// A handler method of a target object, bound to a control event. The invoke
// operation is chosen by the handler's signature, so the compiler checks that
// the handler exists and takes what the event delivers:
//   auto d = fw::RuntimeCreateDelegate(fw::InvokeControl<Window2, fw::PushButton>{},
//                                      &Window2::PushButton1_Action, self, "( PushButton )", 1);
//   fw::RuntimeAddEventHandler(button, fw::PushButton::kAction, &fw::PushButton::ActionTrampoline,
//   d);
class Delegate : public Object {
  FW_CLASS()
 public:
  // The three shapes of invoke operation: (control), (control, X, Y) and
  // (control, X, Y) with a Boolean result.
  using ControlCall = void (*)(const Delegate&, const std::shared_ptr<Control>&);
  using ControlXYCall = void (*)(const Delegate&, const std::shared_ptr<Control>&, int64_t,
                                 int64_t);
  using ControlXYBooleanCall = bool (*)(const Delegate&, const std::shared_ptr<Control>&, int64_t,
                                        int64_t);
  using Invoke = std::variant<ControlCall, ControlXYCall, ControlXYBooleanCall>;

  // Flag of RuntimeCreateDelegate: hold the target weakly. A control's binding
  // to its own window must not keep that window alive (the window holds the
  // control), and once the window is gone the handler cannot run on it.
  static constexpr int64_t kWeakTarget = 1;

  Delegate(Invoke invoke, std::any handler, const std::shared_ptr<Object>& target,
           std::string signature, int64_t flags);

  const Invoke& InvokeOperation() const { return invoke_; }
  const std::string& Signature() const { return signature_; }
  int64_t Flags() const { return flags_; }

  // The target; NilObjectException when there is none or it is gone.
  std::shared_ptr<Object> RequireTarget() const;

  // The handler method as the invoke operation stored it.
  template <class H>
  H Handler() const {
    const H* handler = std::any_cast<H>(&handler_);
    if (!handler || !*handler) throw NilObjectException("the delegate's handler is nil");
    return *handler;
  }

 private:
  Invoke invoke_;
  std::any handler_;
  std::shared_ptr<Object> strongTarget_;
  std::weak_ptr<Object> weakTarget_;
  std::string signature_;
  int64_t flags_;
};

// Invoke operations, one per handler signature. Each runs the handler with the
// delegate's target as receiver and the control (cast to C) and the event's
// arguments as arguments.

// "( C )": a handler of the control alone.
template <class W, class C>
struct InvokeControl {
  using Target = W;
  using Handler = void (W::*)(std::shared_ptr<C>);
  static void Call(const Delegate& d, const std::shared_ptr<Control>& control) {
    auto target = RuntimeCheckCast<W>(d.RequireTarget());
    const Handler handler = d.Handler<Handler>();
    ((*target).*handler)(RuntimeCheckCast<C>(control));
  }
  static constexpr Delegate::ControlCall call = &Call;
};

// "( C, Integer, Integer )": a handler of the control and a position.
template <class W, class C>
struct InvokeControlXY {
  using Target = W;
  using Handler = void (W::*)(std::shared_ptr<C>, int64_t, int64_t);
  static void Call(const Delegate& d, const std::shared_ptr<Control>& control, int64_t x,
                   int64_t y) {
    auto target = RuntimeCheckCast<W>(d.RequireTarget());
    const Handler handler = d.Handler<Handler>();
    ((*target).*handler)(RuntimeCheckCast<C>(control), x, y);
  }
  static constexpr Delegate::ControlXYCall call = &Call;
};

// "( C, Integer, Integer ) as Boolean": the same with a Boolean result.
template <class W, class C>
struct InvokeControlXYBoolean {
  using Target = W;
  using Handler = bool (W::*)(std::shared_ptr<C>, int64_t, int64_t);
  static bool Call(const Delegate& d, const std::shared_ptr<Control>& control, int64_t x,
                   int64_t y) {
    auto target = RuntimeCheckCast<W>(d.RequireTarget());
    const Handler handler = d.Handler<Handler>();
    return ((*target).*handler)(RuntimeCheckCast<C>(control), x, y);
  }
  static constexpr Delegate::ControlXYBooleanCall call = &Call;
};

// A new delegate: `invoke` fixes the handler's type, `target` may be nil (the
// delegate then raises NilObjectException when invoked). Flags: kWeakTarget.
template <class InvokeOp>
std::shared_ptr<Delegate> RuntimeCreateDelegate(
    InvokeOp /*invoke*/, typename InvokeOp::Handler handler,
    const std::shared_ptr<typename InvokeOp::Target>& target, std::string signature,
    int64_t flags) {
  return std::make_shared<Delegate>(Delegate::Invoke(InvokeOp::call), std::any(handler), target,
                                    std::move(signature), flags);
}

// Trampolines: the framework's entries per control event. Each takes the
// delegate bound to its event on the control and calls its invoke operation.
using ActionTrampoline = void (*)(Control& control);
using MouseTrampoline = void (*)(Control& control, int64_t x, int64_t y);
using MouseDownTrampoline = bool (*)(Control& control, int64_t x, int64_t y);
using Trampoline = std::variant<ActionTrampoline, MouseTrampoline, MouseDownTrampoline>;

// One binding of a control event: the trampoline and its delegate.
struct EventBinding {
  Trampoline trampoline;
  std::shared_ptr<Delegate> delegate;
};

// Binds event `eventNumber` of the control (numbered over its class and its
// bases, base classes first) to the trampoline and the delegate, replacing an
// earlier binding of that event. Raises InvalidArgumentException for a number
// the control's class does not have, or a delegate whose signature does not
// fit the trampoline.
void RuntimeAddEventHandler(const std::shared_ptr<Control>& control, int64_t eventNumber,
                            Trampoline trampoline, const std::shared_ptr<Delegate>& delegate);

// The name of event `eventNumber` of the class, or "" when it has none.
std::string RuntimeEventName(const ClassInfo& cls, int64_t eventNumber);

namespace detail {
// The delegate bound to that event of the control; NilObjectException if none.
std::shared_ptr<Delegate> BoundDelegate(Control& control, int64_t eventNumber);

template <int64_t Event>
void ActionTrampolineFor(Control& control) {
  auto d = BoundDelegate(control, Event);
  std::get<Delegate::ControlCall>(d->InvokeOperation())(
      *d, std::static_pointer_cast<Control>(control.shared_from_this()));
}

template <int64_t Event>
void MouseTrampolineFor(Control& control, int64_t x, int64_t y) {
  auto d = BoundDelegate(control, Event);
  std::get<Delegate::ControlXYCall>(d->InvokeOperation())(
      *d, std::static_pointer_cast<Control>(control.shared_from_this()), x, y);
}

template <int64_t Event>
bool MouseDownTrampolineFor(Control& control, int64_t x, int64_t y) {
  auto d = BoundDelegate(control, Event);
  return std::get<Delegate::ControlXYBooleanCall>(d->InvokeOperation())(
      *d, std::static_pointer_cast<Control>(control.shared_from_this()), x, y);
}

}  // namespace detail

}  // namespace fw
