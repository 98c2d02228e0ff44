#include "menus/MenuBar1.h"

#include <string>

#include "framework/AppleMenuItem.h"
#include "framework/ClassInfo.h"
#include "framework/QuitMenuItem.h"
#include "framework/Runtime.h"

const fw::ClassInfo& MenuBar1::StaticClass() {
  static const fw::ClassInfo& cls = fw::RegisterClass({.name = "MenuBar1.MenuBar1",
                                                       .base = &fw::MenuBar::StaticClass(),
                                                       .create = fw::Factory<MenuBar1>()});
  return cls;
}

std::shared_ptr<MenuBar1> MenuBar1::Instance() {
  // The application holds the bar for the run (the start-up makes it the
  // application's bar); this only finds it again, so the bar ends with the run.
  static std::weak_ptr<MenuBar1> shared;
  if (auto bar = shared.lock()) return bar;
  auto bar = fw::RuntimeCheckCast<MenuBar1>(fw::RuntimeNewObject(StaticClass()));
  fw::Require(bar, "the new MenuBar1").Constructor();
  // Only a bar whose constructor returned becomes the shared one.
  shared = bar;
  return bar;
}

void MenuBar1::Constructor() {
  FileMenu();
  EditMenu();
  HelpMenu();
}

namespace {

// No shortcut at all: the separators keep a new item's default.
constexpr const char* kNotSet = nullptr;

// A new item of that class with its properties set, attached to nothing.
std::shared_ptr<fw::MenuItem> NewItem(const fw::ClassInfo& cls, const char* name,
                                      const char* text, const char* commandKey) {
  auto item = fw::RuntimeCheckCast<fw::MenuItem>(fw::RuntimeNewObject(cls));
  fw::MenuItem& made = fw::Require(item, std::string("the new menu item ") + name);
  made.Constructor();
  made.SetName(name);
  made.SetAutoEnable(true);
  made.SetText(text);
  made.SetVisible(true);
  if (commandKey != kNotSet) made.SetCommandKey(commandKey);
  return item;
}

void AddMenuToBar(fw::MenuBar& bar, const char* name, const char* text) {
  bar.AddMenu(NewItem(fw::MenuItem::StaticClass(), name, text, ""));
}

// Adds an item to the bar's menu `menuName`, fetched anew from the bar.
void AddItem(fw::MenuBar& bar, const char* menuName, const fw::ClassInfo& cls, const char* name,
             const char* text, const char* commandKey) {
  auto item = NewItem(cls, name, text, commandKey);
  fw::Require(bar.Child(menuName), std::string("the menu ") + menuName).AddMenu(item);
}

}  // namespace

void MenuBar1::FileMenu() {
  const auto& plain = fw::MenuItem::StaticClass();
  AddMenuToBar(*this, "FileMenu", "&File");
  AddItem(*this, "FileMenu", plain, "fileOPen", "Open...", "Ctrl+O");
  AddItem(*this, "FileMenu", plain, "UntitledSeparator", "-", kNotSet);
  AddItem(*this, "FileMenu", fw::QuitMenuItem::StaticClass(), "FileQuit", "E&xit", "");
}

void MenuBar1::EditMenu() {
  const auto& plain = fw::MenuItem::StaticClass();
  AddMenuToBar(*this, "EditMenu", "&Edit");
  AddItem(*this, "EditMenu", plain, "EditUndo", "&Undo", "Ctrl+Z");
  AddItem(*this, "EditMenu", plain, "UntitledMenu1", "-", kNotSet);
  AddItem(*this, "EditMenu", plain, "EditCut", "Cu&t", "Ctrl+X");
  AddItem(*this, "EditMenu", plain, "EditCopy", "&Copy", "Ctrl+C");
  AddItem(*this, "EditMenu", plain, "EditPaste", "&Paste", "Ctrl+V");
  AddItem(*this, "EditMenu", plain, "EditClear", "&Delete", "");
  AddItem(*this, "EditMenu", plain, "UntitledMenu0", "-", kNotSet);
  AddItem(*this, "EditMenu", plain, "EditSelectAll", "Select &All", "Ctrl+A");
}

void MenuBar1::HelpMenu() {
  AddMenuToBar(*this, "HelpMenu", "Help");
  AddItem(*this, "HelpMenu", fw::AppleMenuItem::StaticClass(), "HelpAboutTabulet",
          "About Tabulet...", "");
}
