#pragma once

// Framework-internal: the toolkit side of a Window.

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

#include "framework/Owned_p.h"
#include "framework/Window.h"

namespace fw {

// The toolkit window. It turns the toolkit's events for this window into the
// framework's events, in this one place.
class WindowWidget final : public QMainWindow {
 public:
  explicit WindowWidget(Window& owner);

  // The framework window, or nullptr once the wrapper let go.
  Window* owner = nullptr;

  // Makes the native window now instead of when the window is first shown.
  void CreateNativeWindow() { create(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

// The content area: the controls lie in it at absolute positions, and its
// resizes move them by their edge locks.
class WindowContent final : public QWidget {
 public:
  explicit WindowContent(WindowWidget* window) : QWidget(window), window_(window) {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowWidget* window_;
};

struct Window::Impl {
  // The toolkit window, the wrapper's own (it has no parent); the content and
  // the controls' widgets are its children.
  detail::Owned<WindowWidget> widget;
  // The content area, the toolkit window's central widget.
  WindowContent* content() const {
    return widget ? static_cast<WindowContent*>(widget->centralWidget()) : nullptr;
  }
  // The content size as the framework knows it: set by Width/Height, then
  // followed from the toolkit's resizes. Controls are placed against it.
  // The defaults are a plain toolkit window's: untitled, 640 by 480, any size.
  std::string title;
  QSize size{640, 480};
  QSize minimum{0, 0};
  QSize maximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  int64_t type = Window::Document;
  bool hasClose = true, hasMinimize = true, hasMaximize = true, hasFullScreen = false;
  bool resizeable = true, fullScreen = false;
  int64_t defaultLocation = Window::CenterOnScreen;
  bool hasBackgroundColor = false;
  uint32_t backgroundColor = 0x00FFFFFF;
  bool composite = false;
  int64_t macProcId = 0;
  std::shared_ptr<fw::MenuBar> menuBar;
  bool menuBarVisible = true;
  std::vector<std::shared_ptr<Control>> controls;
  std::string acceptedFileType;
  bool visible = true;
  bool open = false;
};

namespace detail {

// The toolkit window shows the window's values (WindowFrame.cpp): its flags
// from its kind and buttons; the size limits of the content and of the whole
// window, the menu bar included; the whole window's size that leaves the
// content its size; the menu bar; the content's background.
void ApplyFrame(Window::Impl& d);
void ApplySizeLimits(Window::Impl& d);
void FitToContent(Window::Impl& d);
void ApplyMenuBar(Window::Impl& d);
void ApplyBackground(Window::Impl& d);

// The framework holds every open window (WindowRegistry.cpp). An opened window
// joins the list; a closed one leaves it at once and is released when control
// is back in the event loop; a run's finalisers let go of the windows it
// opened and of closed ones not yet released.
void RememberOpenWindow(std::shared_ptr<Window> window);
void ForgetClosedWindow(Window& window);
void ReleaseClosedWindows();
void ForgetWindowsOfRun(size_t run);

// Moves every control of the window to its place at the current content size.
void RelayoutControls(Window& window);
// Chains the window's controls in keyboard focus order by their TabIndex.
void UpdateTabOrder(Window& window);

}  // namespace detail

}  // namespace fw
