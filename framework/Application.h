#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Object.h"
#include "framework/RuntimeException.h"

namespace fw {

// The application object. The program derives its own class, overrides the
// events it implements and binds its menu handlers by menu-item name:
//   class App : public fw::Application { void Event_Open() override; };
//   app->_AddMenuHandler("fileOpen", [app] { return app->_fileOpen_Action(); });
class Application : public Object {
  FW_CLASS()
 public:
  Application();
  ~Application() override;

  // Events; the defaults do nothing.
  virtual void Event_Open() {}
  virtual void Event_OpenDocument(std::shared_ptr<FolderItem> item) { (void)item; }
  virtual bool Event_HandleAppleEvent(std::shared_ptr<AppleEvent> event, std::string eventClass,
                                      std::string eventID) {
    (void)event, (void)eventClass, (void)eventID;
    return false;
  }
  // Return true to take over the default handling of an unhandled exception.
  virtual bool Event_UnhandledException(const RuntimeException& error) {
    (void)error;
    return false;
  }

  // Version data, stored once at start-up.
  void _x_SetVersionData(int64_t major, int64_t minor, int64_t bug, int64_t nonRelease,
                         int64_t stage, std::string longVersion, std::string shortVersion,
                         std::string packageInfo);
  int64_t MajorVersion() const { return majorVersion_; }
  int64_t MinorVersion() const { return minorVersion_; }
  int64_t BugVersion() const { return bugVersion_; }
  int64_t NonReleaseVersion() const { return nonReleaseVersion_; }
  int64_t StageCode() const { return stageCode_; }
  int64_t RegionCode() const { return regionCode_; }
  const std::string& LongVersion() const { return longVersion_; }
  const std::string& ShortVersion() const { return shortVersion_; }
  const std::string& PackageInfo() const { return packageInfo_; }

  // The framework's display-driver compatibility check. Only some Windows
  // display drivers of old needed a work-around; with the toolkit drawing every
  // window itself there is none to apply, so the check records that it ran and
  // changes nothing.
  void _SanityCheckWDDM();

  // The application's menu bar.
  std::shared_ptr<fw::MenuBar> MenuBar() const;
  void SetMenuBar(std::shared_ptr<fw::MenuBar> bar);

  // Binds a handler to the menu items of that Name (letter case ignored). The
  // handler returns true when it handled the command.
  void _AddMenuHandler(std::string itemName, std::function<bool()> handler);
  // Binds a member of the program's application class, checked by the compiler:
  //   app->_AddMenuHandler("fileOpen", &App::_fileOpen_Action);
  // NOTE: the handler calls this object, which holds it, so it cannot outlive it.
  template <class A>
  void _AddMenuHandler(std::string itemName, bool (A::*handler)()) {
    A* self = dynamic_cast<A*>(this);
    if (!self) throw IllegalCastException("the menu handler belongs to another class");
    _AddMenuHandler(std::move(itemName), [self, handler] { return (self->*handler)(); });
  }
  // The handler bound to that Name, or an empty function.
  std::function<bool()> MenuHandler(std::string_view itemName) const;

 private:
  int64_t majorVersion_ = 0, minorVersion_ = 0, bugVersion_ = 0, nonReleaseVersion_ = 0;
  int64_t stageCode_ = 0, regionCode_ = 0;
  std::string longVersion_, shortVersion_, packageInfo_;
  struct Impl;
  std::unique_ptr<Impl> const d;
};

// Asks the application to quit: closes every window and ends the event loop.
// A second request while quitting does nothing.
void Quit(int64_t exitCode = 0);

}  // namespace fw
