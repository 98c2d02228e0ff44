// The framework's list of open windows, and the release of closed ones.
#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Control.h"
#include "framework/Runtime_p.h"
#include "framework/Window.h"
#include "framework/Window_p.h"

namespace fw {

namespace {

struct OpenWindow {
  std::string className;
  std::shared_ptr<Window> window;
  size_t run;  // the number of the run that opened it (Runtime_p.h)
};

// The framework holds every open window; a closed one is forgotten at once.
std::vector<OpenWindow>& OpenWindows() {
  static std::vector<OpenWindow> windows;
  return windows;
}

// Closed windows wait here until control is back in the event loop.
std::vector<std::shared_ptr<Window>>& ClosedWindows() {
  static std::vector<std::shared_ptr<Window>> windows;
  return windows;
}

// Lets go of closed windows. A control's event binding whose delegate holds
// its window strongly would keep a closed window alive through a cycle
// (window -> control -> binding -> delegate -> window), so the bindings go
// first. A handler still running keeps its own binding (Delegate.cpp).
void Release(const std::vector<std::shared_ptr<Window>>& windows) {
  for (const auto& window : windows) {
    for (const auto& control : window->Controls()) control->_EventBindings().clear();
  }
}

}  // namespace

void detail::RememberOpenWindow(std::shared_ptr<Window> window) {
  std::string className = window->Class().name;
  // Room for it among the closed ones too: forgetting a window as it closes
  // then needs no memory.
  ClosedWindows().reserve(ClosedWindows().size() + OpenWindows().size() + 1);
  OpenWindows().push_back({std::move(className), std::move(window), CurrentRunNumber()});
}

void detail::ReleaseClosedWindows() {
  // The list keeps its room for the windows still open.
  auto& closed = ClosedWindows();
  Release(closed);
  closed.clear();
}

void detail::ForgetClosedWindow(Window& window) {
  auto& windows = OpenWindows();
  auto it = std::find_if(windows.begin(), windows.end(),
                         [&](const OpenWindow& w) { return w.window.get() == &window; });
  if (it == windows.end()) return;
  // NOTE: this runs inside the toolkit window's close event, so the last
  // reference is dropped only after the event has returned. The queued call
  // holds no reference itself: the finalisers release what it did not.
  ClosedWindows().push_back(std::move(it->window));
  windows.erase(it);
  // Without memory to queue the release, the window waits for the next one.
  QuietlyFromToolkit([] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &ReleaseClosedWindows,
                              Qt::QueuedConnection);
  });
}

void detail::ForgetWindowsOfRun(size_t run) {
  auto& windows = OpenWindows();
  std::vector<std::shared_ptr<Window>> released;
  for (auto it = windows.begin(); it != windows.end();) {
    if (it->run >= run) {
      released.push_back(std::move(it->window));
      it = windows.erase(it);
    } else {
      ++it;
    }
  }
  Release(released);
}

std::shared_ptr<Window> RuntimeGetImplicitWindow(std::string_view className) {
  for (const auto& w : OpenWindows()) {
    if (w.className == className) return w.window;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Window>> RuntimeOpenWindows() {
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& w : OpenWindows()) result.push_back(w.window);
  return result;
}

}  // namespace fw
