#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ControlFont.h"
#include "framework/Delegate.h"
#include "framework/RectControl.h"

namespace fw {

// A push button. Its Action event (number 15) is raised when it is clicked:
//   fw::RuntimeAddEventHandler(button, fw::PushButton::kAction,
//                              &fw::PushButton::ActionTrampoline, delegate);
// Cancel makes Escape click it, Default makes Return click it. MacButtonStyle
// 0 is the ordinary push button, the only look on this platform.
class PushButton : public RectControl, public ControlFont {
  FW_CLASS()
 public:
  // Event numbers, after Control's and RectControl's.
  enum Event : int64_t { kAction = 15, kGotFocus, kLostFocus, kMouseDown, kMouseUp };

  PushButton();
  ~PushButton() override;

  std::string Caption() const;
  void SetCaption(std::string caption);
  bool Cancel() const;
  void SetCancel(bool cancel);
  bool Default() const;
  void SetDefault(bool isDefault);
  int64_t MacButtonStyle() const;
  void SetMacButtonStyle(int64_t style);

  // The trampoline of the Action event.
  static void ActionTrampoline(Control& control);
  // The trampoline of an event that can be bound; InvalidArgumentException
  // for any other event.
  static Trampoline TrampolineFor(int64_t eventNumber);

 private:
  void FontChanged() override;

  struct Impl;
  std::unique_ptr<Impl> const p;
};

}  // namespace fw
