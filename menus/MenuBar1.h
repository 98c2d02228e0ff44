#pragma once

#include <memory>

#include "framework/MenuBar.h"

// The program's one menu bar with the File, Edit and Help menus, shared by
// the application and every main window:
//   window->SetMenuBar(MenuBar1::Instance());
class MenuBar1 : public fw::MenuBar {
  FW_CLASS()
 public:
  // The shared bar, built on the first request while no one holds it (the
  // application holds it for the run). A build that fails stores nothing, so
  // the next request starts again.
  static std::shared_ptr<MenuBar1> Instance();

  // Builds the menus: FileMenu, EditMenu, HelpMenu, in this order.
  void Constructor();

  virtual void FileMenu();
  virtual void EditMenu();
  virtual void HelpMenu();
};
