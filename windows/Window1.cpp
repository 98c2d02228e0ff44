#include "windows/Window1.h"

#include "framework/ClassInfo.h"
#include "framework/RectControl.h"
#include "framework/Runtime.h"

const fw::ClassInfo& Window1::StaticClass() {
  static const fw::ClassInfo& cls = fw::RegisterClass(
      {.name = "Window1.Window1",
       .base = &fw::Window::StaticClass(),
       .create = fw::Factory<Window1>(),
       .events = {"Close", "CreateControls", "DropObject", "Layout", "Open"}});
  return cls;
}

std::shared_ptr<Window1> Window1::Instance() { return fw::ImplicitInstance<Window1>(); }

void Window1::Layout() {
  SetWidth(600);
  SetHeight(400);
  SetTitle("Untitled");
}

void Window1::CreateControls() {
  auto list = fw::RuntimeCheckCast<fw::Listbox>(__New(fw::Listbox::StaticClass()));
  list->SetLeft(20);
  list->SetTop(14);
  list->SetWidth(560);
  list->SetHeight(366);
  list->fw::RectControl::Constructor();
  _AddControl("Listbox1", list);
}

std::shared_ptr<fw::Listbox> Window1::Listbox1() {
  return fw::RuntimeCheckCast<fw::Listbox>(_ControlByName("Listbox1"));
}
