/*
 * Defines the about window: its class registration, a layout without a menu bar, five controls
 * created from their layout lists, and handlers bound to a button and a label. On opening it
 * writes the application's short version into Label2. Pressing the button closes the open about
 * window, and pressing Label1 opens the download page through the platform.
 */
#include "windows/Window2.h"

#include <string>

#include "app/App.h"
#include "app/ProgramMain.h"
#include "framework/ClassInfo.h"
#include "framework/Delegate.h"
#include "framework/LayoutList.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "windows/AboutAddresses.h"
#include "windows/Window2Layout.h"

const fw::ClassInfo& Window2::StaticClass() {
  static const fw::ClassInfo& cls =
      fw::RegisterClass({.name = "Window2.Window2",
                         .base = &fw::Window::StaticClass(),
                         .create = fw::Factory<Window2>(),
                         .events = {"Layout", "CreateControls", "Open"}});
  return cls;
}

std::shared_ptr<Window2> Window2::Instance() { return fw::ImplicitInstance<Window2>(); }

// The about window sets no menu bar: it shows none.
void Window2::Layout() { fw::RuntimeMassPropertySetter(shared_from_this(), kWindow2Layout); }

namespace {
template <class C>
std::shared_ptr<C> ControlNamed(const fw::Window& window, std::string_view name) {
  return fw::RuntimeCheckCast<C>(window._ControlByName(name));
}
}  // namespace

void Window2::_CreateControls0() {
  // A pointer of the window's own type, taken once and used by all the binds below.
  auto self = std::static_pointer_cast<Window2>(shared_from_this());
  fw::CreateControl<fw::PushButton>(*this, "PushButton1", kPushButton1Layout);
  // Binding must follow creation, because PushButton1() looks the control up by name.
  fw::Bind(PushButton1(), fw::PushButton::kAction, self, &Window2::PushButton1_Action);
  fw::CreateControl<fw::Placard>(*this, "Placard1", kPlacard1Layout);
  fw::CreateControl<fw::Label>(*this, "StaticText1", kStaticText1Layout);
  fw::CreateControl<fw::Label>(*this, "Label2", kLabel2Layout);
  fw::CreateControl<fw::Label>(*this, "Label1", kLabel1Layout);
  // Both binds come after Label1 exists, for the same reason.
  fw::Bind(Label1(), fw::Label::kMouseUp, self, &Window2::Label1_MouseUp);
  fw::Bind(Label1(), fw::Label::kMouseDown, self, &Window2::Label1_MouseDown);
}

std::shared_ptr<fw::PushButton> Window2::PushButton1() {
  return ControlNamed<fw::PushButton>(*this, "PushButton1");
}
std::shared_ptr<fw::Placard> Window2::Placard1() {
  return ControlNamed<fw::Placard>(*this, "Placard1");
}
std::shared_ptr<fw::Label> Window2::StaticText1() {
  return ControlNamed<fw::Label>(*this, "StaticText1");
}
std::shared_ptr<fw::Label> Window2::Label2() { return ControlNamed<fw::Label>(*this, "Label2"); }
std::shared_ptr<fw::Label> Window2::Label1() { return ControlNamed<fw::Label>(*this, "Label1"); }

void Window2::PushButton1_Action(std::shared_ptr<fw::PushButton> /*button*/) {
  // The open about window is the one whose button was pressed.
  fw::Require(Instance(), "the about window").Close();
}

void Window2::Label1_MouseUp(std::shared_ptr<fw::Label> /*label*/, int64_t /*x*/, int64_t /*y*/) {}

bool Window2::Label1_MouseDown(std::shared_ptr<fw::Label> /*label*/, int64_t /*x*/, int64_t /*y*/) {
  // The page opens on press, not on release; Label1_MouseUp is bound but does nothing.
  fw::GlobalShowURL(kDownloadPageAddress);
  return false;
}

void Window2::Event_Open() {
  fw::Label& versionLine = fw::Require(Label2(), "Window2.Label2");
  App& app = fw::Require(CurrentApp(), "the application object");
  // The fixed prefix and the application's short version; Require throws if the label or the
  // application object is missing.
  versionLine.SetText("Tabulet v" + app.ShortVersion());
}

bool Window2::IsEventImplemented(std::string_view eventName) {
  // The name must match the one registered in StaticClass.
  return fw::RuntimeUserIsEventHandled(shared_from_this(), "Window2.Window2", eventName);
}
