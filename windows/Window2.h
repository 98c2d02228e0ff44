#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/Label.h"
#include "framework/Placard.h"
#include "framework/PushButton.h"
#include "framework/Window.h"

// The about window: the version line and the description inside a framed
// panel, the link text to the maker's site and a "Close" button. At most one
// exists; naming the class gives the open one or a new one:
//   Window2::Instance()->Show();
class Window2 : public fw::Window {
  FW_CLASS()
 public:
  // The open about window, or a new one when none is open. Never shows it.
  static std::shared_ptr<Window2> Instance();

  // Construction hook: the window's layout list. Its five controls follow
  // (_CreateControls0).
  void Layout() override;

  // The window's controls, by the names they were added under.
  virtual std::shared_ptr<fw::PushButton> PushButton1();
  virtual std::shared_ptr<fw::Placard> Placard1();
  virtual std::shared_ptr<fw::Label> StaticText1();
  virtual std::shared_ptr<fw::Label> Label2();
  virtual std::shared_ptr<fw::Label> Label1();

  // Handlers of the control events bound in _CreateControls0.
  // "Close": closes this window only.
  virtual void PushButton1_Action(std::shared_ptr<fw::PushButton> button);
  virtual void Label1_MouseUp(std::shared_ptr<fw::Label> label, int64_t x, int64_t y);
  // A press on the link opens the download page; false: no MouseUp follows.
  virtual bool Label1_MouseDown(std::shared_ptr<fw::Label> label, int64_t x, int64_t y);

  // Writes the version line.
  void Event_Open() override;

  bool IsEventImplemented(std::string_view eventName);

 private:
  void _CreateControls0() override;
};
