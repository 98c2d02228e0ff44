/*
 * Implements delegates and the binding of events to them. A delegate holds its invoke operation,
 * the handler, its target (strongly, or only weakly when flagged) and a signature used in error
 * messages. Events are numbered across the class chain, base classes first. Binding checks the
 * number and that the trampoline's shape matches the delegate's operation, then stores a shared
 * EventBinding in the control's map. The Raise functions look up that binding, keep it and the
 * control alive, and run the trampoline through RunProgramCode.
 */
#include "framework/Delegate.h"

#include "framework/ClassInfo.h"
#include "framework/Delegate_p.h"

namespace fw {

const ClassInfo& Delegate::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "Delegate", .base = &Object::StaticClass()});
  return cls;
}

// weakTarget_ is always set, while strongTarget_ stays null under kWeakTarget, so RequireTarget
// then falls back to locking the weak pointer.
Delegate::Delegate(Operation invoke, std::any handler, const std::shared_ptr<Object>& target,
                   std::string signature, int64_t flags)
    : invoke_(invoke),
      handler_(std::move(handler)),
      strongTarget_((flags & kWeakTarget) ? nullptr : target),
      weakTarget_(target),
      signature_(std::move(signature)),
      flags_(flags) {}

std::shared_ptr<Object> Delegate::RequireTarget() const {
  std::shared_ptr<Object> target = strongTarget_ ? strongTarget_ : weakTarget_.lock();
  // A weak target that has already been destroyed, or a null target, throws NilObjectException.
  if (!target) throw NilObjectException("the target of the handler " + signature_ + " is nil");
  return target;
}

namespace {

// A class's events are numbered over its bases first, then its own.
int64_t EventCount(const ClassInfo& cls) {
  int64_t count = 0;
  // Sums the events of the class and of every base, giving the number just past the last event.
  for (const ClassInfo* c = &cls; c; c = c->base) count += static_cast<int64_t>(c->events.size());
  return count;
}

}  // namespace

// Maps a number back to a name by walking down from the total. With a base of events [A, B] and a
// derived class of [C, D, E], the total is 5. For the derived class, first becomes 2, so event 3
// gives index 1, which is D. Event 1 falls through to the base, where first is 0, giving B. Event
// 5 lands at index 3 of the derived class and gives an empty string.
std::string RuntimeEventName(const ClassInfo& cls, int64_t eventNumber) {
  if (eventNumber < 0) return {};
  int64_t first = EventCount(cls);
  for (const ClassInfo* c = &cls; c; c = c->base) {
    first -= static_cast<int64_t>(c->events.size());
    if (eventNumber >= first) {
      const auto at = static_cast<size_t>(eventNumber - first);
      return at < c->events.size() ? c->events[at] : std::string();
    }
  }
  return {};
}

void RuntimeAddEventHandler(const std::shared_ptr<Control>& control, int64_t eventNumber,
                            Trampoline trampoline, const std::shared_ptr<Delegate>& delegate) {
  CheckUIThread();
  Control& c = Require(control, "the control to bind an event of");
  Require(delegate, "the delegate to bind");
  // An empty name is the test for an event number this class does not have.
  if (RuntimeEventName(c.Class(), eventNumber).empty()) {
    throw InvalidArgumentException("class " + c.Class().name + " has no event " +
                                   std::to_string(eventNumber));
  }
  // The variants list the three shapes in the same order.
  if (trampoline.index() != delegate->InvokeOperation().index()) {
    throw InvalidArgumentException("the handler " + delegate->Signature() + " does not fit event " +
                                   RuntimeEventName(c.Class(), eventNumber) + " of class " +
                                   c.Class().name);
  }
  // Rebinding an event number replaces its binding; a raise already under way keeps the old
  // binding alive through its own shared_ptr.
  c._EventBindings()[eventNumber] =
      std::make_shared<EventBinding>(EventBinding{trampoline, delegate});
}

namespace detail {

std::shared_ptr<Delegate> BoundDelegate(Control& control, int64_t eventNumber) {
  auto& bindings = control._EventBindings();
  auto it = bindings.find(eventNumber);
  // A missing binding and a binding whose delegate is null both throw.
  if (it == bindings.end() || !it->second->delegate) {
    throw NilObjectException("event " + std::to_string(eventNumber) + " of " + control.Name() +
                             " has no delegate");
  }
  return it->second->delegate;
}

namespace {

// The binding of that event, kept alive while its trampoline runs even if the
// handler closes the window that holds the control.
std::shared_ptr<EventBinding> BindingOf(Control& control, int64_t eventNumber) {
  auto& bindings = control._EventBindings();
  auto it = bindings.find(eventNumber);
  return it == bindings.end() ? nullptr : it->second;
}

template <class T>
T TrampolineOf(const EventBinding& binding, Control& control, int64_t eventNumber) {
  const T* trampoline = std::get_if<T>(&binding.trampoline);
  // Throws when the binding holds another trampoline shape or an empty function.
  if (!trampoline || !*trampoline) {
    throw InvalidArgumentException("event " + std::to_string(eventNumber) + " of " +
                                   control.Name() + " is bound to a trampoline of another event");
  }
  return *trampoline;
}

}  // namespace

bool HasBinding(Control& control, int64_t eventNumber) {
  return BindingOf(control, eventNumber) != nullptr;
}

void RaiseAction(Control& control, int64_t eventNumber) {
  auto binding = BindingOf(control, eventNumber);
  // An unbound event is silently ignored.
  if (!binding) return;
  // Holds the control for the call, so a handler that closes its window cannot destroy it
  // mid-call; the control must be owned by a shared_ptr.
  auto keep = control.shared_from_this();
  RunProgramCode([&] { TrampolineOf<ActionTrampoline>(*binding, control, eventNumber)(control); });
}

void RaiseMouse(Control& control, int64_t eventNumber, int64_t x, int64_t y) {
  auto binding = BindingOf(control, eventNumber);
  if (!binding) return;
  auto keep = control.shared_from_this();
  RunProgramCode(
      [&] { TrampolineOf<MouseTrampoline>(*binding, control, eventNumber)(control, x, y); });
}

bool RaiseMouseDown(Control& control, int64_t eventNumber, int64_t x, int64_t y) {
  auto binding = BindingOf(control, eventNumber);
  // An unbound mouse-down reports false.
  if (!binding) return false;
  auto keep = control.shared_from_this();
  // Stays false unless the trampoline's return value gets assigned inside RunProgramCode.
  bool result = false;
  RunProgramCode([&] {
    result = TrampolineOf<MouseDownTrampoline>(*binding, control, eventNumber)(control, x, y);
  });
  return result;
}

}  // namespace detail

}  // namespace fw
