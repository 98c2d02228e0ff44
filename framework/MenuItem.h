#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"

namespace fw {

// A menu, a command or a separator. A menu holds its items as children; a
// menu bar (MenuBar) holds its menus. Choosing an item, or pressing its
// shortcut, runs its Action event and otherwise the application's menu
// handler bound to its Name:
//   auto open = std::make_shared<fw::MenuItem>();
//   open->SetName("fileOpen"); open->SetText("&Open..."); open->SetCommandKey("Ctrl+O");
//   fileMenu->AddMenu(open);
class MenuItem : public Object {
  FW_CLASS()
 public:
  MenuItem();
  ~MenuItem() override;

  // The default construction; only on the user-interface thread.
  void Constructor();

  // The item's key: menu handlers and lookups find it by this Name.
  const std::string& Name() const;
  void SetName(std::string name);

  // "&" before a letter makes it the access key; "-" makes a separator line.
  const std::string& Text() const;
  void SetText(std::string text);

  // With AutoEnable the item is enabled exactly when something handles it (a
  // menu handler of the application, the framework's own action, or it is a
  // menu); without it, Enabled decides.
  bool AutoEnable() const;
  void SetAutoEnable(bool autoEnable);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  bool Visible() const;
  void SetVisible(bool visible);

  // The shortcut as text, "Ctrl+" and a capital letter; "" means none. A new
  // item has none and HasCommandKey() false until CommandKey is set.
  const std::string& CommandKey() const;
  bool HasCommandKey() const;
  void SetCommandKey(std::string key);

  // Appends the item as this item's last child. Adding an item to itself
  // raises InvalidArgumentException.
  virtual void AddMenu(std::shared_ptr<MenuItem> item);
  int64_t Count() const;
  // The child at that position; raises OutOfBoundsException outside 0..Count()-1.
  std::shared_ptr<MenuItem> Item(int64_t index) const;
  // The direct child of that Name, or nil.
  std::shared_ptr<MenuItem> Child(std::string_view name) const;
  // The item of that Name among the children and, below them, their
  // children; nil when none has it.
  std::shared_ptr<MenuItem> _Lookup(std::string_view name) const;
  // NOTE: a plain back-pointer; the parent holds its children. Null while
  // the item is attached to nothing.
  MenuItem* Parent() const;

  // The item's own handling of a choice; returns true when it handled it.
  virtual bool Event_Action() { return false; }
  // Whether the framework handles the item by itself (a menu, the quit item).
  virtual bool HandledByFramework() const;

  struct Impl;
  Impl& impl() const { return *d; }

 private:
  std::unique_ptr<Impl> const d;
};

}  // namespace fw
