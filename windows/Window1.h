#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/AppleMenuItem.h"
#include "framework/DragItem.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/QuitMenuItem.h"
#include "framework/Window.h"

// The main window: one multi-column list, Listbox1, that shows the loaded
// file, and the menu bar MenuBar1. Reached by naming the class:
//   Window1::Instance()->Listbox1()->DeleteAllRows();
class Window1 : public fw::Window {
  FW_CLASS()
 public:
  // The open main window, or a new one when none is open.
  static std::shared_ptr<Window1> Instance();

  // Construction hook: the menu bar and the window's layout list. The list
  // control follows (_CreateControls0).
  void Layout() override;

  std::shared_ptr<fw::Listbox> Listbox1();

  // The items of the window's menu bar, by Name; NilObjectException when the
  // window has no menu bar.
  std::shared_ptr<fw::MenuItem> HelpMenu();
  std::shared_ptr<fw::AppleMenuItem> HelpAboutTabulet();
  std::shared_ptr<fw::MenuItem> EditMenu();
  std::shared_ptr<fw::MenuItem> EditSelectAll();
  std::shared_ptr<fw::MenuItem> UntitledMenu0();
  std::shared_ptr<fw::MenuItem> EditClear();
  std::shared_ptr<fw::MenuItem> EditPaste();
  std::shared_ptr<fw::MenuItem> EditCopy();
  std::shared_ptr<fw::MenuItem> EditCut();
  std::shared_ptr<fw::MenuItem> UntitledMenu1();
  std::shared_ptr<fw::MenuItem> EditUndo();
  std::shared_ptr<fw::MenuItem> FileMenu();
  std::shared_ptr<fw::QuitMenuItem> FileQuit();
  std::shared_ptr<fw::MenuItem> UntitledSeparator();
  std::shared_ptr<fw::MenuItem> fileOPen();

  void Event_Close() override;
  void Event_DropObject(std::shared_ptr<fw::DragItem> item, int64_t action) override;
  void Event_Open() override;

  bool IsEventImplemented(std::string_view name);

 private:
  void _CreateControls0() override;
};
