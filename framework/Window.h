#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/LayoutList.h"
#include "framework/Object.h"
#include "framework/Runtime.h"

namespace fw {

// A top-level window. The program derives a class per window, overrides the
// construction hooks and the events it handles, and reaches its one instance
// by naming the class:
//   auto main = fw::ImplicitInstance<Window1>();  // the open one, or a new one
//   main->SetTitle("data.csv");
class Window : public Object {
  FW_CLASS()
 public:
  Window();
  ~Window() override;

  // Builds and opens the window: raises Layout and CreateControls, registers it
  // as its class's implicit instance, shows it when Visible, then raises Open.
  void Constructor();

  // Construction hooks: Layout applies the window's layout list,
  // CreateControls creates its controls. The one CreateControls serves every
  // window class: it runs the class's own _CreateControls0.
  virtual void Layout() {}
  virtual void CreateControls() { _CreateControls0(); }

  // Events; the defaults do nothing.
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_DropObject(std::shared_ptr<DragItem> item, int64_t action) {
    (void)item, (void)action;
  }

  std::string Title() const;
  void SetTitle(std::string title);

  // Content size in device-independent pixels, without the title bar and the
  // menu bar. Controls' positions are in the same content coordinates.
  int64_t Width() const;
  int64_t Height() const;
  void SetWidth(int64_t width);
  void SetHeight(int64_t height);

  // Limits of the content size the user can give the window.
  int64_t MinimumWidth() const;
  int64_t MinimumHeight() const;
  int64_t MaximumWidth() const;
  int64_t MaximumHeight() const;
  void SetMinimumWidth(int64_t width);
  void SetMinimumHeight(int64_t height);
  void SetMaximumWidth(int64_t width);
  void SetMaximumHeight(int64_t height);

  // The window's kind. Document: title bar with the buttons it is given and a
  // frame the user can resize. CloseOnly: a fixed-size window with a close button.
  enum Types : int64_t { Document = 0, CloseOnly = 8 };
  int64_t Type() const;
  void SetType(int64_t type);

  bool HasCloseButton() const;
  bool HasMinimizeButton() const;
  bool HasMaximizeButton() const;
  bool HasFullScreenButton() const;
  bool Resizeable() const;
  void SetHasCloseButton(bool has);
  void SetHasMinimizeButton(bool has);
  void SetHasMaximizeButton(bool has);
  void SetHasFullScreenButton(bool has);
  void SetResizeable(bool resizeable);

  bool FullScreen() const;
  void SetFullScreen(bool fullScreen);

  // Where the window first appears: 0 centres it on the primary screen.
  enum Locations : int64_t { CenterOnScreen = 0 };
  int64_t DefaultLocation() const;
  void SetDefaultLocation(int64_t location);

  // The content's own background colour, 0xTTRRGGBB (TT the transparency),
  // used only while HasBackgroundColor is true.
  bool HasBackgroundColor() const;
  uint32_t BackgroundColor() const;
  void SetHasBackgroundColor(bool has);
  void SetBackgroundColor(uint32_t ttrrggbb);

  // Stored for the program; they change nothing on this platform.
  bool Composite() const;
  void SetComposite(bool composite);
  int64_t MacProcId() const;
  void SetMacProcId(int64_t id);

  bool Visible() const;
  void SetVisible(bool visible);

  // The menu bar the window shows; several windows and the application may
  // share one bar.
  std::shared_ptr<fw::MenuBar> MenuBar() const;
  void SetMenuBar(std::shared_ptr<fw::MenuBar> bar);
  bool MenuBarVisible() const;
  void SetMenuBarVisible(bool visible);

  // Shows the window without blocking and brings it to the front.
  void Show();
  // Closes the window; the framework forgets it as its class's implicit instance.
  void Close();
  bool IsOpen() const;

  // From now on the window takes drops whose first item is a local file with
  // one of that registered file type's extensions (any letter case), wherever
  // it is dropped on the window, and raises DropObject with that first item.
  void AcceptFileDrop(std::string_view fileTypeName);

  // A new control of that class, made for this window and not yet constructed.
  std::shared_ptr<Object> __New(const ClassInfo& controlClass);
  // Makes the control this window's control under that name.
  void _AddControl(std::string name, std::shared_ptr<Control> control);
  // The control of that name, or nil.
  std::shared_ptr<Control> _ControlByName(std::string_view name) const;
  const std::vector<std::shared_ptr<Control>>& Controls() const;

  struct Impl;
  Impl& impl() const { return *d; }

 protected:
  // The window class's own control creation (hidden from its public operations).
  virtual void _CreateControls0() {}

 private:
  std::unique_ptr<Impl> const d;
};

// The control-creation sequence a window runs for each of its controls: a
// new control of class C made for the window and constructed, added under
// `name`, fetched back by that name and given its layout list:
//   fw::CreateControl<fw::Listbox>(*this, "Listbox1", kListbox1Layout);
template <class C>
void CreateControl(Window& window, const std::string& name, std::string_view layoutList) {
  {
    auto control = RuntimeCheckCast<C>(window.__New(C::StaticClass()));
    Require(control, "the new " + name).Constructor();
    window._AddControl(name, control);
  }
  RuntimeMassPropertySetter(RuntimeCheckCast<C>(window._ControlByName(name)), layoutList);
}

// The open window registered under that class-name text, or nil.
std::shared_ptr<Window> RuntimeGetImplicitWindow(std::string_view className);

// Every window that is open, in the order they were opened.
std::vector<std::shared_ptr<Window>> RuntimeOpenWindows();

// The implicit-instance accessor shared by every window class: the open
// instance of W, or a new one built by Window::Constructor.
template <class W>
std::shared_ptr<W> ImplicitInstance() {
  std::shared_ptr<Window> window = RuntimeGetImplicitWindow(W::StaticClass().name);
  if (!window) {
    window = RuntimeCheckCast<Window>(RuntimeNewObject(W::StaticClass()));
    window->Constructor();
  }
  return RuntimeCheckCast<W>(window);
}

}  // namespace fw
