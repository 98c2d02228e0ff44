/*
 * Gives menu bars their own way of adding menus: a menu added to a bar gets a toolkit menu at
 * once, and its action is appended to every toolkit menu bar recorded in shownIn, which
 * ShowMenuBar fills and records.
 */
#include "framework/MenuBar.h"

#include <algorithm>

#include "framework/ClassInfo.h"
#include "framework/MenuItem_p.h"
#include "framework/Runtime.h"
#include "framework/Runtime_p.h"

namespace fw {

const ClassInfo& MenuBar::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "MenuBar", .base = &MenuItem::StaticClass(), .create = Factory<MenuBar>()});
  return cls;
}

void MenuBar::AddMenu(std::shared_ptr<MenuItem> item) {
  MenuItem::AddMenu(item);
  // A menu of the bar is a menu even before it has items.
  auto& menu = item->impl();
  // MenuItem::AddMenu makes a toolkit menu only for the bar itself; an added item with no children
  // yet has none.
  if (!menu.menu) {
    menu.menu.reset(new QMenu);
    QObject::connect(menu.menu.get(), &QMenu::aboutToShow, menu.menu.get(),
                     [] { detail::QuietlyFromToolkit(&detail::RefreshMenuEnabling); });
    menu.action->setMenu(menu.menu.get());
  }
  auto& shown = impl().shownIn;
  // Drops the toolkit bars that have already been deleted, which QPointer has turned null.
  shown.erase(std::remove(shown.begin(), shown.end(), nullptr), shown.end());
  for (const auto& widget : shown) widget->addAction(menu.action.get());
  detail::RefreshMenuEnabling();
}

namespace detail {

void ShowMenuBar(MenuBar& bar, QMenuBar* widget) {
  widget->clear();
  for (int64_t i = 0; i < bar.Count(); ++i) widget->addAction(bar.Item(i)->impl().action.get());
  auto& shown = bar.impl().shownIn;
  if (std::find(shown.begin(), shown.end(), widget) == shown.end()) shown.emplace_back(widget);
  RefreshMenuEnabling();
}

}  // namespace detail

}  // namespace fw
