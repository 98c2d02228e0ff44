#pragma once

#include <memory>

#include "framework/Listbox.h"
#include "framework/Window.h"

// The main window: one multi-column list, Listbox1, that shows the loaded
// file. Reached by naming the class: Window1::Instance()->Listbox1().
class Window1 : public fw::Window {
  FW_CLASS()
 public:
  // The open main window, or a new one when none is open.
  static std::shared_ptr<Window1> Instance();

  void Layout() override;
  void CreateControls() override;

  std::shared_ptr<fw::Listbox> Listbox1();
};
