#pragma once

// Framework-internal: the toolkit side of menu items.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "framework/MenuBar.h"
#include "framework/MenuItem.h"

namespace fw {

struct MenuItem::Impl {
  // NOTE: the wrapper owns its action and, for a menu, its toolkit menu; both
  // have no Qt parent. Menu bars of windows only list the actions.
  std::unique_ptr<QAction> action;
  std::unique_ptr<QMenu> menu;
  std::string name, text, commandKey;
  bool hasCommandKey = false;
  bool autoEnable = true, enabled = true, visible = true;
  MenuItem* parent = nullptr;
  std::vector<std::shared_ptr<MenuItem>> children;
  // For a bar: the toolkit menu bars of the windows that show it.
  std::vector<QPointer<QMenuBar>> shownIn;
};

namespace detail {
// Shows the bar's menus in a window's toolkit menu bar, and keeps them there
// as menus are added.
void ShowMenuBar(MenuBar& bar, QMenuBar* widget);
// Brings every item's enabled state up to date (after a handler was bound).
void RefreshMenuEnabling();
}  // namespace detail

}  // namespace fw
