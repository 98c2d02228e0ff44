/*
 * Wraps a toolkit push button as a framework control. The constructor makes the widget and gives
 * it two shortcuts, Escape and Return, that start switched off. It routes the widget's clicked
 * signal into the Action event and hands the widget to RectControl through SetWidget. Impl keeps
 * every property value, so the getters answer without the widget. Setters store the value first,
 * then update the widget only while it still exists. SetCancel and SetDefault find their shortcut
 * by object name and switch it on or off.
 */
#include "framework/PushButton.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

#include "framework/ClassInfo.h"
#include "framework/ControlFont_p.h"
#include "framework/Delegate.h"
#include "framework/Delegate_p.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime_p.h"

namespace fw {

struct PushButton::Impl {
  std::string caption;
  bool cancel = false;
  bool isDefault = false;
  int64_t macButtonStyle = 0;
};

namespace {

QPushButton* Widget(const PushButton& button) { return detail::WidgetAs<QPushButton>(button); }

// The window-wide keys that click the button: Escape for Cancel, Return for
// Default. Children of the button, made with it and switched on and off.
constexpr const char* kCancelKey = "cancel";
constexpr const char* kDefaultKey = "default";

// The shortcut is a child of the button, so it dies with it, and it fires anywhere in the button's
// window. The lambda clicks only a visible, enabled button, so a hidden or disabled Cancel or
// Default button never raises Action.
void AddClickKey(QPushButton* button, const char* name, QKeySequence key) {
  auto* shortcut = new QShortcut(key, button);
  shortcut->setObjectName(QString::fromLatin1(name));
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setEnabled(false);
  QObject::connect(shortcut, &QShortcut::activated, button, [button] {
    if (button->isVisible() && button->isEnabled()) button->click();
  });
}

// Finds the shortcut by the object name AddClickKey gave it. Once the widget has gone it does
// nothing, while the flag in Impl is still stored.
void EnableClickKey(const PushButton& control, const char* name, bool on) {
  auto* button = Widget(control);
  if (!button) return;
  if (auto* shortcut = button->findChild<QShortcut*>(QString::fromLatin1(name))) {
    shortcut->setEnabled(on);
  }
}

}  // namespace

const ClassInfo& PushButton::StaticClass() {
  using B = PushButton;
  using T = PropertyType;
  // Registered once through the function-local static. The order of the event names must match the
  // Event enum in PushButton.h: Action follows RectControl's 3..14 as 15, then GotFocus 16 through
  // MouseUp 19.
  static const ClassInfo& cls = RegisterClass({
      .name = "PushButton",
      .base = &RectControl::StaticClass(),
      .create = Factory<PushButton>(),
      .events = {"Action", "GotFocus", "LostFocus", "MouseDown", "MouseUp"},
      .properties = WithFontProperties<B>({
          Declare<T::String>("Caption", &B::SetCaption),
          Declare<T::Boolean>("Cancel", &B::SetCancel),
          Declare<T::Boolean>("Default", &B::SetDefault),
          Declare<T::Enum>("MacButtonStyle", &B::SetMacButtonStyle),
      }),
  });
  return cls;
}

PushButton::PushButton() : p(std::make_unique<Impl>()) {
  CheckUIThread();
  auto* button = new QPushButton();
  // A button only takes Return when it is the Default; autoDefault would let
  // whichever button has the focus take it.
  button->setAutoDefault(false);
  button->setFont(detail::ToQFont(Font()));
  AddClickKey(button, kCancelKey, QKeySequence(Qt::Key_Escape));
  AddClickKey(button, kDefaultKey, QKeySequence(Qt::Key_Return));
  // The lambda captures the wrapper. The destructor cuts this connection, because the widget can
  // outlive the wrapper.
  QObject::connect(button, &QPushButton::clicked, button,
                   [this] { detail::FromToolkit([this] { detail::RaiseAction(*this, kAction); }); });
  detail::SetWidget(*this, button);
}

PushButton::~PushButton() {
  // The button may outlive its wrapper for a moment (its window deletes it).
  if (auto* button = Widget(*this)) {
    // Removes every clicked connection, so a click after the wrapper has gone cannot reach the
    // captured this.
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  }
}

void PushButton::FontChanged() {
  if (auto* button = Widget(*this)) button->setFont(detail::ToQFont(Font()));
}

void PushButton::ActionTrampoline(Control& control) {
  detail::ActionTrampolineFor<kAction>(control);
}

Trampoline PushButton::TrampolineFor(int64_t eventNumber) {
  if (eventNumber == kAction) return &ActionTrampoline;
  // Action is the only event with a trampoline. GotFocus, LostFocus, MouseDown and MouseUp are
  // declared, but binding them raises here.
  throw InvalidArgumentException("a push button's event " + std::to_string(eventNumber) +
                                 " cannot be bound");
}

std::string PushButton::Caption() const { return p->caption; }

void PushButton::SetCaption(std::string caption) {
  CheckUIThread();
  p->caption = std::move(caption);
  if (auto* button = Widget(*this)) button->setText(QString::fromStdString(p->caption));
}

bool PushButton::Cancel() const { return p->cancel; }

void PushButton::SetCancel(bool cancel) {
  CheckUIThread();
  p->cancel = cancel;
  EnableClickKey(*this, kCancelKey, cancel);
}

bool PushButton::Default() const { return p->isDefault; }

void PushButton::SetDefault(bool isDefault) {
  CheckUIThread();
  p->isDefault = isDefault;
  // setDefault only gives the toolkit's default-button look. With autoDefault off, it is the
  // Return shortcut that does the clicking.
  if (auto* button = Widget(*this)) button->setDefault(isDefault);
  EnableClickKey(*this, kDefaultKey, isDefault);
}

int64_t PushButton::MacButtonStyle() const { return p->macButtonStyle; }
void PushButton::SetMacButtonStyle(int64_t style) { p->macButtonStyle = style; }

}  // namespace fw
