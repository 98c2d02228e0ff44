#pragma once

// Framework-internal: the toolkit side of menu items.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "framework/Owned_p.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/MenuBar.h"
#include "framework/MenuItem.h"

namespace fw {

struct MenuItem::Impl {
  // The item's action and, for a menu, its toolkit menu: the wrapper's own,
  // since neither has a parent. Toolkit menus and menu bars only list actions.
  detail::Owned<QAction> action;
  detail::Owned<QMenu> menu;
  std::string name, text, commandKey;
  bool hasCommandKey = false;
  bool autoEnable = true, enabled = true, visible = true;
  MenuItem* parent = nullptr;
  std::vector<std::shared_ptr<MenuItem>> children;
  // For a bar: the toolkit menu bars of the windows that show it (theirs).
  std::vector<QPointer<QMenuBar>> shownIn;
};

namespace detail {
// Shows the bar's menus in a window's toolkit menu bar, and keeps them there
// as menus are added.
void ShowMenuBar(MenuBar& bar, QMenuBar* widget);
// Brings the enabled state of every item of the application's and the open
// windows' menu bars up to date (after a handler was bound).
void RefreshMenuEnabling();
}  // namespace detail

}  // namespace fw
