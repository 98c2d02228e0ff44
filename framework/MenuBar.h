#pragma once

#include "framework/MenuItem.h"

namespace fw {

// A menu bar: its children are the menus, shown left to right. One bar may
// serve the application and any number of windows at once; each window shows
// the same menus and items:
//   window->SetMenuBar(bar);
//   fw::getAppObject()->SetMenuBar(bar);
class MenuBar : public MenuItem {
  FW_CLASS()
 public:
  void AddMenu(std::shared_ptr<MenuItem> item) override;
};

}  // namespace fw
