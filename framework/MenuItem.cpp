/*
 * Wraps each menu item around a toolkit action, and a menu around a toolkit menu made at its first
 * child; an item holds its children, and each points back with a plain pointer. Choosing an item
 * goes from the action's triggered signal through Choose, which tries Event_Action and then the
 * application's handler of the Name. RefreshEnabled recomputes the enabled state after each change
 * that can alter it, and RefreshMenuEnabling does it for all bars whenever a menu is about to
 * show.
 */
#include "framework/MenuItem.h"

#include <QKeySequence>
#include <QString>

#include <algorithm>

#include "framework/Application.h"
#include "framework/ClassInfo.h"
#include "framework/MenuItem_p.h"
#include "framework/MenuBar.h"
#include "framework/Runtime.h"
#include "framework/Runtime_p.h"
#include "framework/Window.h"

namespace fw {

namespace {

bool IsHandled(const MenuItem& item) {
  // A menu counts as handled as soon as it has a child, so it stays enabled under AutoEnable.
  if (item.HandledByFramework() || item.Count() > 0) return true;
  auto app = getAppObject();
  return app && static_cast<bool>(app->MenuHandler(item.Name()));
}

void RefreshEnabled(MenuItem& item) {
  auto& d = item.impl();
  if (!d.action) return;
  d.action->setEnabled(d.autoEnable ? IsHandled(item) : d.enabled);
}

void RefreshTree(MenuItem& item) {
  RefreshEnabled(item);
  for (const auto& child : item.impl().children) RefreshTree(*child);
}

// Runs the item's own action, or else the application's handler of its Name.
void Choose(MenuItem& item) {
  // Holds the item for the whole run, since a handler may remove it from its parent and so drop
  // the parent's reference; the item must already be owned by a shared_ptr.
  auto self = std::static_pointer_cast<MenuItem>(item.shared_from_this());
  RunProgramCode([&] {
    if (self->Event_Action()) return;
    auto app = getAppObject();
    if (!app) return;
    if (auto handler = app->MenuHandler(self->Name())) handler();
  });
}

}  // namespace

const ClassInfo& MenuItem::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "MenuItem", .base = &Object::StaticClass(), .create = Factory<MenuItem>()});
  return cls;
}

MenuItem::MenuItem() : d(std::make_unique<Impl>()) {
  CheckUIThread();
  d->action.reset(new QAction);
  // The action is the connection's context, so the connection ends with the item's action and the
  // captured this is not used after the item is gone.
  QObject::connect(d->action.get(), &QAction::triggered, d->action.get(),
                   [this] { detail::FromToolkit([this] { Choose(*this); }); });
}

MenuItem::~MenuItem() {
  // Children may outlive this item through other references; clearing their back-pointers keeps
  // Parent() from pointing at a freed item.
  for (auto& child : d->children) child->impl().parent = nullptr;
}

void MenuItem::Constructor() { CheckUIThread(); }

const std::string& MenuItem::Name() const { return d->name; }
void MenuItem::SetName(std::string name) {
  CheckUIThread();
  d->name = std::move(name);
  // A new Name may match a different handler, so AutoEnable's answer can change.
  RefreshEnabled(*this);
}

const std::string& MenuItem::Text() const { return d->text; }
void MenuItem::SetText(std::string text) {
  CheckUIThread();
  d->text = std::move(text);
  // The toolkit marks access keys with "&" too.
  const bool separator = d->text == "-";
  d->action->setSeparator(separator);
  // Some styles draw a separator's text beside its line.
  d->action->setText(separator ? QString() : QString::fromStdString(d->text));
}

bool MenuItem::AutoEnable() const { return d->autoEnable; }
void MenuItem::SetAutoEnable(bool autoEnable) {
  CheckUIThread();
  d->autoEnable = autoEnable;
  RefreshEnabled(*this);
}

// Reads the action, so under AutoEnable it reports the computed state rather than the value last
// set.
bool MenuItem::Enabled() const { return d->action->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) {
  CheckUIThread();
  d->enabled = enabled;
  RefreshEnabled(*this);
}

bool MenuItem::Visible() const { return d->visible; }
void MenuItem::SetVisible(bool visible) {
  CheckUIThread();
  d->visible = visible;
  d->action->setVisible(visible);
}

const std::string& MenuItem::CommandKey() const { return d->commandKey; }
bool MenuItem::HasCommandKey() const { return d->hasCommandKey; }
void MenuItem::SetCommandKey(std::string key) {
  CheckUIThread();
  d->commandKey = std::move(key);
  d->hasCommandKey = true;
  d->action->setShortcut(
      QKeySequence::fromString(QString::fromStdString(d->commandKey), QKeySequence::PortableText));
}

void MenuItem::AddMenu(std::shared_ptr<MenuItem> item) {
  CheckUIThread();
  Require(item, "the menu item to add");
  if (item.get() == this) throw InvalidArgumentException("Cannot add the same menu item.");
  // An item has one parent: adding it again, even to the same menu, first removes it there, so it
  // moves to the end.
  if (MenuItem* old = item->d->parent) {
    auto& siblings = old->d->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    if (old->d->menu) old->d->menu->removeAction(item->d->action.get());
  }
  item->d->parent = this;
  // The first child turns this item into a submenu.
  if (!d->menu) {
    d->menu.reset(new QMenu);
    QObject::connect(d->menu.get(), &QMenu::aboutToShow, d->menu.get(),
                     [] { detail::QuietlyFromToolkit(&detail::RefreshMenuEnabling); });
    d->action->setMenu(d->menu.get());
  }
  d->menu->addAction(item->d->action.get());
  d->children.push_back(std::move(item));
  RefreshEnabled(*this);
}

int64_t MenuItem::Count() const { return static_cast<int64_t>(d->children.size()); }

std::shared_ptr<MenuItem> MenuItem::Item(int64_t index) const {
  // With Count() 3, index 3 raises with "outside 0..2".
  if (index < 0 || index >= Count()) {
    throw OutOfBoundsException("menu item index " + std::to_string(index) +
                               " is outside 0.." + std::to_string(Count() - 1));
  }
  return d->children[static_cast<size_t>(index)];
}

std::shared_ptr<MenuItem> MenuItem::Child(std::string_view name) const {
  for (const auto& child : d->children) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

// Searches the direct children first, then each child's subtree in order, and returns the first
// match.
std::shared_ptr<MenuItem> MenuItem::_Lookup(std::string_view name) const {
  if (auto child = Child(name)) return child;
  for (const auto& child : d->children) {
    if (auto found = child->_Lookup(name)) return found;
  }
  return nullptr;
}

MenuItem* MenuItem::Parent() const { return d->parent; }

bool MenuItem::HandledByFramework() const { return false; }

namespace detail {

void RefreshMenuEnabling() {
  if (auto app = getAppObject(); app && app->MenuBar()) RefreshTree(*app->MenuBar());
  for (const auto& window : RuntimeOpenWindows()) {
    if (auto bar = window->MenuBar()) RefreshTree(*bar);
  }
}

}  // namespace detail

}  // namespace fw
