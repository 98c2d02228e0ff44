/*
 * Implements the application object: version fields stored by a start-up call, the menu bar, and a
 * table of menu handlers, plus the process-wide Quit. Setting the menu bar and adding a handler
 * both check the user-interface thread and then refresh menu enabling, so items reflect the new
 * state at once. Handler names are folded to lower case both when stored and when looked up, which
 * makes the match ignore letter case.
 */
#include "framework/Application.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <map>

#include "framework/ClassInfo.h"
#include "framework/MenuItem_p.h"
#include "framework/Runtime.h"

namespace fw {

namespace {
// Lowercases byte by byte; each char goes through unsigned char because tolower is undefined for
// negative values. A multibyte UTF-8 character is not folded as a unit.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}
}  // namespace

struct Application::Impl {
  std::shared_ptr<fw::MenuBar> menuBar;
  // Keyed by the folded name: "fileOpen" serves the item named "fileOPen".
  std::map<std::string, std::function<bool()>, std::less<>> handlers;
};

const ClassInfo& Application::StaticClass() {
  static const ClassInfo& cls =
      RegisterClass({.name = "Application", .base = &Object::StaticClass()});
  return cls;
}

Application::Application() : d(std::make_unique<Impl>()) {}
Application::~Application() = default;

void Application::_x_SetVersionData(int64_t major, int64_t minor, int64_t bug, int64_t nonRelease,
                                    int64_t stage, std::string longVersion,
                                    std::string shortVersion, std::string packageInfo) {
  RuntimeNoteStep("Application._x_SetVersionData");
  majorVersion_ = major;
  minorVersion_ = minor;
  bugVersion_ = bug;
  nonReleaseVersion_ = nonRelease;
  stageCode_ = stage;
  longVersion_ = std::move(longVersion);
  shortVersion_ = std::move(shortVersion);
  packageInfo_ = std::move(packageInfo);
}

void Application::_SanityCheckWDDM() { RuntimeNoteStep("Application._SanityCheckWDDM"); }

std::shared_ptr<fw::MenuBar> Application::MenuBar() const { return d->menuBar; }

void Application::SetMenuBar(std::shared_ptr<fw::MenuBar> bar) {
  CheckUIThread();
  RuntimeNoteStep("Application.SetMenuBar");
  d->menuBar = std::move(bar);
  detail::RefreshMenuEnabling();
}

void Application::_AddMenuHandler(std::string itemName, std::function<bool()> handler) {
  CheckUIThread();
  RuntimeNoteStep("Application._AddMenuHandler " + itemName);
  // A second handler whose name folds to the same key replaces the first.
  d->handlers[Folded(itemName)] = std::move(handler);
  // An AutoEnable item is enabled once something handles it.
  detail::RefreshMenuEnabling();
}

std::function<bool()> Application::MenuHandler(std::string_view itemName) const {
  auto it = d->handlers.find(Folded(itemName));
  // Returns an empty std::function when nothing is bound, so callers must test it before calling.
  return it == d->handlers.end() ? std::function<bool()>() : it->second;
}

void Quit(int64_t exitCode) {
  CheckUIThread();
  // Closing the main window asks to quit again while a quit is under way.
  static bool quitting = false;
  // The flag is static, so a nested Quit from a window's close handling returns at once.
  if (quitting) return;
  quitting = true;
  // The guard's destructor clears the flag on return or exception, so Quit works again after this
  // call ends.
  struct Reset {
    ~Reset() { quitting = false; }
  } reset;
  // With no application instance, nothing is closed and the exit code is dropped.
  if (auto* app = QCoreApplication::instance()) {
    QApplication::closeAllWindows();
    app->exit(static_cast<int>(exitCode));
  }
}

}  // namespace fw
