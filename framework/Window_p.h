#pragma once

// Framework-internal: the toolkit side of a Window.

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "framework/Window.h"

namespace fw {

// The toolkit window. It turns the toolkit's events for this window into the
// framework's events, in this one place.
class WindowWidget final : public QMainWindow {
 public:
  explicit WindowWidget(Window& owner);

  // The framework window, or nullptr once the wrapper let go.
  Window* owner = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

struct Window::Impl {
  // NOTE: the wrapper owns the toolkit window and deletes it in ~Window; the
  // controls' widgets are children of `content` and are deleted by their
  // wrappers first.
  QPointer<WindowWidget> widget;
  QWidget* content = nullptr;
  std::shared_ptr<fw::MenuBar> menuBar;
  std::vector<std::shared_ptr<Control>> controls;
  std::string acceptedFileType;
  bool visible = true;
  bool open = false;
};

}  // namespace fw
