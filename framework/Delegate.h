#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/Control.h"
#include "framework/Runtime.h"

namespace fw {

// A handler method of a target object, bound to a control event. The invoke
// operation is chosen by the handler's signature, so the compiler checks that
// the handler exists and takes what the event delivers:
//   auto d = fw::RuntimeCreateDelegate(fw::Invoke<Window2, fw::PushButton, void>{},
//                                      &Window2::PushButton1_Action, self, "( PushButton )", 1);
//   fw::RuntimeAddEventHandler(button, fw::PushButton::kAction, &fw::PushButton::ActionTrampoline,
//                              d);
// A window binds its controls' events with fw::Bind (below), which works all
// of that out from the handler.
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
  using Operation = std::variant<ControlCall, ControlXYCall, ControlXYBooleanCall>;

  // Flag of RuntimeCreateDelegate: hold the target weakly. A control's binding
  // to its own window must not keep that window alive (the window holds the
  // control), and once the window is gone the handler cannot run on it.
  static constexpr int64_t kWeakTarget = 1;

  Delegate(Operation invoke, std::any handler, const std::shared_ptr<Object>& target,
           std::string signature, int64_t flags);

  const Operation& InvokeOperation() const { return invoke_; }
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
  Operation invoke_;
  std::any handler_;
  std::shared_ptr<Object> strongTarget_;
  std::weak_ptr<Object> weakTarget_;
  std::string signature_;
  int64_t flags_;
};

// The invoke operation for a handler of W that takes the control as C and
// the event's arguments, returning R: it runs the handler with the delegate's
// target as receiver. Invoke<W, C, void> serves "( C )",
// Invoke<W, C, void, int64_t, int64_t> "( C, Integer, Integer )" and
// Invoke<W, C, bool, int64_t, int64_t> the same "as Boolean".
template <class W, class C, class R, class... Args>
struct Invoke {
  using Target = W;
  using Handler = R (W::*)(std::shared_ptr<C>, Args...);
  static R Call(const Delegate& d, const std::shared_ptr<Control>& control, Args... args) {
    auto target = RuntimeCheckCast<W>(d.RequireTarget());
    const Handler handler = d.Handler<Handler>();
    return ((*target).*handler)(RuntimeCheckCast<C>(control), args...);
  }
  static constexpr auto call = &Call;
};

// A new delegate: `invoke` fixes the handler's type, `target` may be nil (the
// delegate then raises NilObjectException when invoked). Flags: kWeakTarget.
template <class InvokeOp>
std::shared_ptr<Delegate> RuntimeCreateDelegate(
    InvokeOp /*invoke*/, typename InvokeOp::Handler handler,
    const std::shared_ptr<typename InvokeOp::Target>& target, std::string signature,
    int64_t flags) {
  return std::make_shared<Delegate>(Delegate::Operation(InvokeOp::call), std::any(handler), target,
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
// The handler's signature text: "( PushButton )", "( Label, Integer, Integer )
// as Boolean".
template <class C, class R, class... Args>
std::string SignatureText() {
  static_assert((std::is_same_v<Args, int64_t> && ...), "an event passes only Integers");
  std::string text = "( " + C::StaticClass().name;
  for (size_t i = 0; i < sizeof...(Args); ++i) text += ", Integer";
  text += " )";
  if constexpr (std::is_same_v<R, bool>) text += " as Boolean";
  return text;
}
}  // namespace detail

// Binds event `eventNumber` of the control to a handler method of the window
// that holds it, in one call:
//   fw::Bind(PushButton1(), fw::PushButton::kAction, self, &Window2::PushButton1_Action);
// The invoke operation, the signature text and the control class's trampoline
// for the event follow from the handler and the event. The delegate holds the
// window weakly: the window holds the control, which holds the binding.
template <class W, class C, class R, class... Args>
void Bind(const std::shared_ptr<C>& control, int64_t eventNumber, const std::shared_ptr<W>& window,
          R (W::*handler)(std::shared_ptr<C>, Args...)) {
  RuntimeAddEventHandler(
      control, eventNumber, C::TrampolineFor(eventNumber),
      RuntimeCreateDelegate(Invoke<W, C, R, Args...>{}, handler, window,
                            detail::SignatureText<C, R, Args...>(), Delegate::kWeakTarget));
}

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
