// Control-event bindings: delegates, trampolines, event numbers, and the
// press and click delivery of the label and the push button.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/Delegate.h"
#include "framework/Label.h"
#include "framework/Platform.h"
#include "framework/PushButton.h"
#include "framework/RectControl_p.h"
#include "framework/Window.h"
#include "support/TestSupport.h"

namespace {

using testing_support::PlatformGuard;
using testing_support::ProcessEvents;

// A window whose handlers record what reached them.
class BindingWindow : public fw::Window {
  // The StaticClass definition outside the class below depends on the declaration this macro
  // provides.
  FW_CLASS()
 public:
  // Records every button the Action binding delivers, in order, so tests can count clicks and
  // compare the sender with the fixture's button.
  void Button_Action(std::shared_ptr<fw::PushButton> button) { actions.push_back(button); }
  // Its return value goes back through the trampoline: with mouseDownResult true a later release
  // reaches Link_MouseUp, with false it does not.
  bool Link_MouseDown(std::shared_ptr<fw::Label> label, int64_t x, int64_t y) {
    downs.push_back({label, x, y});
    return mouseDownResult;
  }
  void Link_MouseUp(std::shared_ptr<fw::Label> label, int64_t x, int64_t y) {
    ups.push_back({label, x, y});
  }

  // One recorded mouse event: the label it came from and the position inside that label, as Press
  // and Release give it.
  struct Press {
    std::shared_ptr<fw::Label> label;
    int64_t x, y;
  };
  std::vector<std::shared_ptr<fw::PushButton>> actions;
  std::vector<Press> downs, ups;
  // False by default, so after a press no MouseUp reaches the window unless a test sets it first.
  bool mouseDownResult = false;
};

const fw::ClassInfo& BindingWindow::StaticClass() {
  // The function-local static registers the class once, on the first call, with Window's class as
  // its base and a factory that creates BindingWindow instances.
  static const fw::ClassInfo& cls = fw::RegisterClass({.name = "DelegateTest.BindingWindow",
                                                       .base = &fw::Window::StaticClass(),
                                                       .create = fw::Factory<BindingWindow>()});
  return cls;
}

// Creates a C through the window's __New with C's class info and checks the cast. It then runs
// Constructor, sets a 120 by 20 frame at 10,10, and adds the control under the given name.
// Positions the tests press at, such as {9, 11}, lie inside that frame.
template <class C>
std::shared_ptr<C> AddControl(fw::Window& window, const std::string& name) {
  auto control = fw::RuntimeCheckCast<C>(window.__New(C::StaticClass()));
  control->Constructor();
  control->SetLeft(10);
  control->SetTop(10);
  control->SetWidth(120);
  control->SetHeight(20);
  window._AddControl(name, control);
  return control;
}

void Send(QWidget* widget, QEvent::Type type, QPoint at) {
  // The release is sent with no buttons held and the press with the left one held, as a real click
  // would report them.
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
  // sendEvent delivers the event synchronously, so handlers have run when Press or Release
  // returns, without the event loop.
  QCoreApplication::sendEvent(widget, &event);
}

void Press(fw::RectControl& control, QPoint at) {
  Send(fw::detail::WidgetOf(control), QEvent::MouseButtonPress, at);
}
void Release(fw::RectControl& control, QPoint at) {
  Send(fw::detail::WidgetOf(control), QEvent::MouseButtonRelease, at);
}

// Members are initialized in declaration order, so the window exists before the two controls are
// added to it. Nothing is bound until BindAll is called.
struct Fixture {
  std::shared_ptr<BindingWindow> window = std::make_shared<BindingWindow>();
  std::shared_ptr<fw::PushButton> button = AddControl<fw::PushButton>(*window, "Button");
  std::shared_ptr<fw::Label> link = AddControl<fw::Label>(*window, "Link");

  // Binds Action, MouseUp and MouseDown. Each delegate carries its handler's signature text and
  // flag 1, which the Bind test matches with kWeakTarget and BindingsDoNotKeepTheirWindowAlive
  // shows holding the window weakly.
  void BindAll() {
    fw::RuntimeAddEventHandler(
        button, fw::PushButton::kAction, &fw::PushButton::ActionTrampoline,
        fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::PushButton, void>{},
                                  &BindingWindow::Button_Action, window, "( PushButton )", 1));
    fw::RuntimeAddEventHandler(
        link, fw::Label::kMouseUp, &fw::Label::MouseUpTrampoline,
        fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::Label, void, int64_t, int64_t>{},
                                  &BindingWindow::Link_MouseUp, window,
                                  "( Label, Integer, Integer )", 1));
    fw::RuntimeAddEventHandler(
        link, fw::Label::kMouseDown, &fw::Label::MouseDownTrampoline,
        fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::Label, bool, int64_t, int64_t>{},
                                  &BindingWindow::Link_MouseDown, window,
                                  "( Label, Integer, Integer ) as Boolean", 1));
  }
};

// Each class numbers its base classes' events first. The rows put Control's events at 0 to 2,
// RectControl's at 3 to 14, and each subclass's own from 15, ending at 18 for a label and 19 for a
// button. A number past the last, or a negative one, names no event.
TEST(EventNumbers, CountBaseClassEventsFirst) {
  struct Row {
    const char* name;
    const fw::ClassInfo& cls;
    int64_t number;
    std::string event;
  };
  const Row rows[] = {
      {"control/first", fw::Label::StaticClass(), 0, "Close"},
      {"control/last", fw::PushButton::StaticClass(), 2, "Open"},
      {"rect-control/first", fw::Label::StaticClass(), 3, "ConstructContextualMenu"},
      {"rect-control/last", fw::PushButton::StaticClass(), 14, "MouseWheel"},
      {"button/action", fw::PushButton::StaticClass(), 15, "Action"},
      {"button/mouse-down", fw::PushButton::StaticClass(), 18, "MouseDown"},
      {"button/last", fw::PushButton::StaticClass(), 19, "MouseUp"},
      {"label/accelerator", fw::Label::StaticClass(), 15, "AcceleratorKey"},
      {"label/mouse-down", fw::Label::StaticClass(), 16, "MouseDown"},
      {"label/mouse-up", fw::Label::StaticClass(), 18, "MouseUp"},
      {"label/past-end", fw::Label::StaticClass(), 19, ""},
      {"negative", fw::Label::StaticClass(), -1, ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(fw::RuntimeEventName(row.cls, row.number), row.event) << row.name;
  }
}

// Each toolkit click reaches the handler exactly once, with the fixture's own shared pointer to
// the button.
TEST(PushButtonAction, AClickRunsTheHandlerOnceWithTheButton) {
  Fixture f;
  f.BindAll();
  auto* widget = static_cast<QPushButton*>(fw::detail::WidgetOf(*f.button));
  widget->click();
  ASSERT_EQ(f.window->actions.size(), 1u);
  EXPECT_EQ(f.window->actions[0], f.button);
  widget->click();
  EXPECT_EQ(f.window->actions.size(), 2u);
}

// No BindAll here: a click with no binding must reach no handler.
TEST(PushButtonAction, AnUnboundButtonRunsNoProgramCode) {
  Fixture f;
  static_cast<QPushButton*>(fw::detail::WidgetOf(*f.button))->click();
  EXPECT_TRUE(f.window->actions.empty());
}

// The position reaches the handler in the label's own coordinates, unchanged from the point sent
// to its widget.
TEST(LabelMouse, APressRaisesMouseDownWithThePositionInTheLabel) {
  Fixture f;
  f.BindAll();
  Press(*f.link, {5, 7});
  ASSERT_EQ(f.window->downs.size(), 1u);
  EXPECT_EQ(f.window->downs[0].label, f.link);
  EXPECT_EQ(f.window->downs[0].x, 5);
  EXPECT_EQ(f.window->downs[0].y, 7);
}

TEST(LabelMouse, TheMouseDownResultDecidesWhetherMouseUpFollows) {
  struct Row {
    const char* name;
    bool result;
    size_t ups;
  };
  // Only the MouseDown result differs: false expects no MouseUp, and true expects one carrying the
  // release point 9,11, not the press point.
  for (const Row& row : {Row{"false/no-mouse-up", false, 0}, Row{"true/mouse-up", true, 1}}) {
    Fixture f;
    f.BindAll();
    f.window->mouseDownResult = row.result;
    Press(*f.link, {3, 4});
    Release(*f.link, {9, 11});
    EXPECT_EQ(f.window->downs.size(), 1u) << row.name;
    ASSERT_EQ(f.window->ups.size(), row.ups) << row.name;
    if (row.ups) {
      EXPECT_EQ(f.window->ups[0].x, 9) << row.name;
      EXPECT_EQ(f.window->ups[0].y, 11) << row.name;
    }
  }
}

// Bindings belong to a control: Other has none, so its press and release record nothing even
// though Link is bound.
TEST(LabelMouse, AnUnboundLabelRunsNoProgramCode) {
  Fixture f;
  f.BindAll();
  auto other = AddControl<fw::Label>(*f.window, "Other");
  Press(*other, {1, 1});
  Release(*other, {1, 1});
  EXPECT_TRUE(f.window->downs.empty());
  EXPECT_TRUE(f.window->ups.empty());
}

// fw::Bind works out what a window's binding is made of from the handler.
TEST(Bind, MakesTheBindingTheRuntimeOperationsWouldWithTheHandlersSignature) {
  // Bind is given only the handler. The rows check that it produced the same signature text
  // BindAll writes by hand, and the weak-target flag.
  Fixture f;
  fw::Bind(f.button, fw::PushButton::kAction, f.window, &BindingWindow::Button_Action);
  fw::Bind(f.link, fw::Label::kMouseUp, f.window, &BindingWindow::Link_MouseUp);
  fw::Bind(f.link, fw::Label::kMouseDown, f.window, &BindingWindow::Link_MouseDown);
  const struct {
    const char* name;
    fw::Control& control;
    int64_t event;
    const char* signature;
  } rows[] = {
      {"action", *f.button, fw::PushButton::kAction, "( PushButton )"},
      {"mouse-up", *f.link, fw::Label::kMouseUp, "( Label, Integer, Integer )"},
      {"mouse-down", *f.link, fw::Label::kMouseDown, "( Label, Integer, Integer ) as Boolean"},
  };
  for (const auto& row : rows) {
    auto delegate = fw::detail::BoundDelegate(row.control, row.event);
    EXPECT_EQ(delegate->Signature(), row.signature) << row.name;
    EXPECT_EQ(delegate->Flags(), fw::Delegate::kWeakTarget) << row.name;
  }
  f.window->mouseDownResult = true;
  static_cast<QPushButton*>(fw::detail::WidgetOf(*f.button))->click();
  Press(*f.link, {3, 4});
  Release(*f.link, {5, 6});
  ASSERT_EQ(f.window->actions.size(), 1u);
  EXPECT_EQ(f.window->actions[0], f.button);
  ASSERT_EQ(f.window->downs.size(), 1u);
  EXPECT_EQ(f.window->downs[0].x, 3);
  ASSERT_EQ(f.window->ups.size(), 1u);
  EXPECT_EQ(f.window->ups[0].y, 6);
  // An Action handler does not match the MouseDown event's signature, so Bind refuses it with
  // InvalidArgumentException.
  EXPECT_THROW(fw::Bind(f.button, fw::PushButton::kMouseDown, f.window,
                        &BindingWindow::Button_Action),
               fw::InvalidArgumentException);
}

// A delegate with no target is accepted when bound; invoking it through the trampoline directly
// throws NilObjectException.
TEST(Delegate, AMissingTargetRaisesNilObjectException) {
  Fixture f;
  auto delegate =
      fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::PushButton, void>{},
                                &BindingWindow::Button_Action, nullptr, "( PushButton )", 1);
  fw::RuntimeAddEventHandler(f.button, fw::PushButton::kAction, &fw::PushButton::ActionTrampoline,
                             delegate);
  EXPECT_THROW(fw::PushButton::ActionTrampoline(*f.button), fw::NilObjectException);

  // Raised by a click, it reaches the default handling, and the loop goes on.
  PlatformGuard platform;
  // Through a real click, the same exception ends as exactly one platform message that names it,
  // instead of leaving the click.
  static_cast<QPushButton*>(fw::detail::WidgetOf(*f.button))->click();
  ASSERT_EQ(platform->messages.size(), 1u);
  EXPECT_NE(platform->messages[0].find("NilObjectException"), std::string::npos);
}

// The delegate and the button outlive the fixture. The window must still expire, and running the
// kept binding afterwards throws NilObjectException.
TEST(Delegate, BindingsDoNotKeepTheirWindowAlive) {
  std::weak_ptr<BindingWindow> gone;
  std::shared_ptr<fw::Delegate> delegate;
  std::shared_ptr<fw::PushButton> button;
  {
    Fixture f;
    f.BindAll();
    gone = f.window;
    button = f.button;
    delegate = fw::detail::BoundDelegate(*f.button, fw::PushButton::kAction);
  }
  EXPECT_TRUE(gone.expired());
  // A binding that outlived its window cannot run on it.
  EXPECT_THROW(fw::PushButton::ActionTrampoline(*button), fw::NilObjectException);
}

// Flag 0 makes the delegate own its target: the window outlives its scope and goes only when the
// delegate is reset.
TEST(Delegate, FlagZeroHoldsTheTargetStrongly) {
  std::weak_ptr<BindingWindow> held;
  std::shared_ptr<fw::Delegate> delegate;
  {
    auto window = std::make_shared<BindingWindow>();
    held = window;
    delegate =
        fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::PushButton, void>{},
                                  &BindingWindow::Button_Action, window, "( PushButton )", 0);
  }
  EXPECT_FALSE(held.expired());
  delegate.reset();
  EXPECT_TRUE(held.expired());
}

// Each call breaks a different rule: an event number the label lacks (19) or a negative one, a
// delegate whose parameters are a label's on a button's event, a null control, and a null
// delegate.
TEST(RuntimeAddEventHandler, RefusesBindingsThatCannotBeDelivered) {
  Fixture f;
  auto action =
      fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::PushButton, void>{},
                                &BindingWindow::Button_Action, f.window, "( PushButton )", 1);
  auto mouse = fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::Label, void, int64_t, int64_t>{},
                                         &BindingWindow::Link_MouseUp, f.window,
                                         "( Label, Integer, Integer )", 1);
  // Event 19 exists on a button but not on a label.
  EXPECT_THROW(fw::RuntimeAddEventHandler(f.link, 19, &fw::Label::MouseUpTrampoline, mouse),
               fw::InvalidArgumentException);
  EXPECT_THROW(fw::RuntimeAddEventHandler(f.link, -1, &fw::Label::MouseUpTrampoline, mouse),
               fw::InvalidArgumentException);
  EXPECT_THROW(fw::RuntimeAddEventHandler(f.button, fw::PushButton::kAction,
                                          &fw::PushButton::ActionTrampoline, mouse),
               fw::InvalidArgumentException);
  EXPECT_THROW(fw::RuntimeAddEventHandler(nullptr, fw::PushButton::kAction,
                                          &fw::PushButton::ActionTrampoline, action),
               fw::NilObjectException);
  EXPECT_THROW(fw::RuntimeAddEventHandler(f.button, fw::PushButton::kAction,
                                          &fw::PushButton::ActionTrampoline, nullptr),
               fw::NilObjectException);
}

// Binding the same event twice keeps only the later binding, so one click records one action, not
// two.
TEST(RuntimeAddEventHandler, ABindingReplacesTheEarlierOneOfTheSameEvent) {
  Fixture f;
  f.BindAll();
  f.BindAll();
  static_cast<QPushButton*>(fw::detail::WidgetOf(*f.button))->click();
  EXPECT_EQ(f.window->actions.size(), 1u);
}

TEST(GlobalShowURL, GoesThroughThePlatformServices) {
  // The guard records the URL in platform->urls, so the test checks the request without anything
  // being opened.
  PlatformGuard platform;
  fw::GlobalShowURL("https://tabulet.example.org/download");
  EXPECT_EQ(platform->urls, std::vector<std::string>{"https://tabulet.example.org/download"});
}

// Regression: a delegate holding its window strongly made a cycle (window ->
// control -> binding -> delegate -> window) that kept a closed window, its
// controls and its toolkit window alive for good.
TEST(EventBinding, StrongTargetDoesNotKeepAClosedWindowAlive) {
  PlatformGuard platform;
  std::weak_ptr<BindingWindow> watch;
  {
    Fixture f;
    // Flag 0 binds the window strongly, which is the ownership cycle the regression comment
    // describes.
    fw::RuntimeAddEventHandler(
        f.button, fw::PushButton::kAction, &fw::PushButton::ActionTrampoline,
        fw::RuntimeCreateDelegate(fw::Invoke<BindingWindow, fw::PushButton, void>{},
                                  &BindingWindow::Button_Action, f.window, "( PushButton )",
                                  /*flags=*/0));
    // Constructor and then Close run the window through its lifecycle before the fixture's
    // pointers go out of scope.
    f.window->Constructor();
    f.window->Close();
    watch = f.window;
  }
  // Expiry is checked only after pending events have run, so teardown that Close leaves to the
  // event loop has a chance to finish.
  ProcessEvents();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
