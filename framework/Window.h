#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassInfo.h"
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

  // Construction hooks.
  virtual void Layout() {}
  virtual void CreateControls() {}

  // Events; the defaults do nothing.
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_DropObject(std::shared_ptr<DragItem> item, int64_t action) {
    (void)item, (void)action;
  }

  std::string Title() const;
  void SetTitle(std::string title);

  // Content size, without the title bar and the menu bar.
  int64_t Width() const;
  int64_t Height() const;
  void SetWidth(int64_t width);
  void SetHeight(int64_t height);

  bool Visible() const;
  void SetVisible(bool visible);

  std::shared_ptr<fw::MenuBar> MenuBar() const;
  void SetMenuBar(std::shared_ptr<fw::MenuBar> bar);

  // Shows the window without blocking and brings it to the front.
  void Show();
  // Closes the window; the framework forgets it as its class's implicit instance.
  void Close();
  bool IsOpen() const;

  // From now on the window takes drops of files of that registered file type.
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

 private:
  std::unique_ptr<Impl> const d;
};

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
