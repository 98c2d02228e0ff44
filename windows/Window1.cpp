/*
 * Defines the main window for the framework: its class registration, its construction hooks, typed
 * lookups of its list and menu items by name, and its event handlers. Layout installs the menu bar
 * and applies the window's layout list; _CreateControls0 creates the list. The menu item lookups
 * work only once the bar is set. Dropped files go to the application object's Load, and closing
 * the window quits the program.
 */
#include "windows/Window1.h"

#include "app/App.h"
#include "app/DocumentFileTypes.h"
#include "app/ProgramMain.h"
#include "framework/Application.h"
#include "framework/ClassInfo.h"
#include "framework/LayoutList.h"
#include "framework/MenuBar.h"
#include "framework/RectControl.h"
#include "framework/Runtime.h"
#include "menus/MenuBar1.h"
#include "windows/Window1Layout.h"

const fw::ClassInfo& Window1::StaticClass() {
  // The function-local static registers the class once, on the first call; IsEventImplemented
  // passes this same name, and events names the handlers this class defines.
  static const fw::ClassInfo& cls =
      fw::RegisterClass({.name = "Window1.Window1",
                         .base = &fw::Window::StaticClass(),
                         .create = fw::Factory<Window1>(),
                         .events = {"Close", "CreateControls", "DropObject", "Layout", "Open"}});
  return cls;
}

std::shared_ptr<Window1> Window1::Instance() { return fw::ImplicitInstance<Window1>(); }

void Window1::Layout() {
  {
    std::shared_ptr<fw::MenuBar> bar = MenuBar1::Instance();
    // The block drops the local reference before the layout list is applied.
    SetMenuBar(bar);
  }
  fw::RuntimeMassPropertySetter(shared_from_this(), kWindow1Layout);
}

void Window1::_CreateControls0() {
  // Listbox1() later looks the control up by the name given here.
  fw::CreateControl<fw::Listbox>(*this, "Listbox1", kListbox1Layout);
}

std::shared_ptr<fw::Listbox> Window1::Listbox1() {
  return fw::RuntimeCheckCast<fw::Listbox>(_ControlByName("Listbox1"));
}

namespace {

template <class Item>
std::shared_ptr<Item> ItemNamed(const fw::Window& window, std::string_view name) {
  auto bar = window.MenuBar();
  // Require throws when the window has no menu bar, so every item lookup below fails the same way.
  fw::Require(bar, "the main window's menu bar");
  return fw::RuntimeCheckCast<Item>(bar->_Lookup(name));
}

}  // namespace

std::shared_ptr<fw::MenuItem> Window1::HelpMenu() {
  return ItemNamed<fw::MenuItem>(*this, "HelpMenu");
}
std::shared_ptr<fw::AppleMenuItem> Window1::HelpAboutTabulet() {
  return ItemNamed<fw::AppleMenuItem>(*this, "HelpAboutTabulet");
}
std::shared_ptr<fw::MenuItem> Window1::EditMenu() {
  return ItemNamed<fw::MenuItem>(*this, "EditMenu");
}
std::shared_ptr<fw::MenuItem> Window1::EditSelectAll() {
  return ItemNamed<fw::MenuItem>(*this, "EditSelectAll");
}
std::shared_ptr<fw::MenuItem> Window1::UntitledMenu0() {
  return ItemNamed<fw::MenuItem>(*this, "UntitledMenu0");
}
std::shared_ptr<fw::MenuItem> Window1::EditClear() {
  return ItemNamed<fw::MenuItem>(*this, "EditClear");
}
std::shared_ptr<fw::MenuItem> Window1::EditPaste() {
  return ItemNamed<fw::MenuItem>(*this, "EditPaste");
}
std::shared_ptr<fw::MenuItem> Window1::EditCopy() {
  return ItemNamed<fw::MenuItem>(*this, "EditCopy");
}
std::shared_ptr<fw::MenuItem> Window1::EditCut() {
  return ItemNamed<fw::MenuItem>(*this, "EditCut");
}
std::shared_ptr<fw::MenuItem> Window1::UntitledMenu1() {
  return ItemNamed<fw::MenuItem>(*this, "UntitledMenu1");
}
std::shared_ptr<fw::MenuItem> Window1::EditUndo() {
  return ItemNamed<fw::MenuItem>(*this, "EditUndo");
}
std::shared_ptr<fw::MenuItem> Window1::FileMenu() {
  return ItemNamed<fw::MenuItem>(*this, "FileMenu");
}
std::shared_ptr<fw::QuitMenuItem> Window1::FileQuit() {
  return ItemNamed<fw::QuitMenuItem>(*this, "FileQuit");
}
std::shared_ptr<fw::MenuItem> Window1::UntitledSeparator() {
  return ItemNamed<fw::MenuItem>(*this, "UntitledSeparator");
}
std::shared_ptr<fw::MenuItem> Window1::fileOPen() {
  return ItemNamed<fw::MenuItem>(*this, "fileOPen");
}

// Closing the main window ends the program, whatever else is open.
void Window1::Event_Close() { fw::Quit(0); }

void Window1::Event_DropObject(std::shared_ptr<fw::DragItem> item, int64_t /*action*/) {
  fw::DragItem& dragged = fw::Require(item, "the dragged item");
  // A drop that carries no file is ignored without error; only a missing drag item throws.
  if (!dragged.FolderItemAvailable()) return;
  auto file = dragged.FolderItem();
  if (!file) return;
  // The window does not read the file; it hands it to the application object.
  fw::Require(CurrentApp(), "the application object").Load(file);
}

// On opening, the window accepts drops of the document file types, named by their filter.
void Window1::Event_Open() { AcceptFileDrop(DocumentFileTypes::FilterName()); }

bool Window1::IsEventImplemented(std::string_view name) {
  // The class name must match the one registered in StaticClass.
  return fw::RuntimeUserIsEventHandled(shared_from_this(), "Window1.Window1", name);
}
