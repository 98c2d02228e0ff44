#include "framework/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaObject>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "framework/Control.h"
#include "framework/RectControl.h"
#include "framework/RectControl_p.h"
#include "framework/Window_p.h"

namespace fw {

namespace {

struct OpenWindow {
  std::string className;
  std::shared_ptr<Window> window;
};

// The framework holds every open window; a closed one is forgotten at once.
std::vector<OpenWindow>& OpenWindows() {
  static std::vector<OpenWindow> windows;
  return windows;
}

void Forget(Window& window) {
  auto& windows = OpenWindows();
  auto it = std::find_if(windows.begin(), windows.end(),
                         [&](const OpenWindow& w) { return w.window.get() == &window; });
  if (it == windows.end()) return;
  // NOTE: this runs inside the toolkit window's close event, so the last
  // reference is dropped only after the event has returned.
  auto keep = std::move(it->window);
  windows.erase(it);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [keep = std::move(keep)]() mutable { keep.reset(); },
      Qt::QueuedConnection);
}

}  // namespace

// ---- Toolkit adapter ------------------------------------------------------------

WindowWidget::WindowWidget(Window& w) : owner(&w) {
  auto* content = new QWidget(this);
  setCentralWidget(content);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Window* window = owner;
  if (!window || !window->IsOpen()) return;
  window->impl().open = false;
  auto self = std::static_pointer_cast<Window>(window->shared_from_this());
  RunProgramCode([&] { self->Event_Close(); });
  Forget(*self);
}

void WindowWidget::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

// ---- Window -------------------------------------------------------------------

const ClassInfo& Window::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "Window", .base = &Object::StaticClass()});
  return cls;
}

Window::Window() : d(std::make_unique<Impl>()) {
  d->widget = new WindowWidget(*this);
  d->content = d->widget->centralWidget();
}

Window::~Window() {
  // Controls first: their widgets live inside the window's content.
  d->controls.clear();
  if (d->widget) {
    d->widget->owner = nullptr;
    delete d->widget.data();
  }
}

void Window::Constructor() {
  CheckUIThread();
  Layout();
  CreateControls();
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  OpenWindows().push_back({Class().name, self});
  d->open = true;
  if (d->visible) d->widget->show();
  Event_Open();
}

std::string Window::Title() const { return d->widget->windowTitle().toStdString(); }

void Window::SetTitle(std::string title) {
  CheckUIThread();
  d->widget->setWindowTitle(QString::fromStdString(title));
}

int64_t Window::Width() const { return d->content->width(); }
int64_t Window::Height() const { return d->content->height(); }

void Window::SetWidth(int64_t width) {
  CheckUIThread();
  const int extra = d->widget->width() - d->content->width();
  d->widget->resize(static_cast<int>(width) + extra, d->widget->height());
  d->content->resize(static_cast<int>(width), d->content->height());
}

void Window::SetHeight(int64_t height) {
  CheckUIThread();
  const int extra = d->widget->height() - d->content->height();
  d->widget->resize(d->widget->width(), static_cast<int>(height) + extra);
  d->content->resize(d->content->width(), static_cast<int>(height));
}

bool Window::Visible() const { return d->visible; }

void Window::SetVisible(bool visible) {
  CheckUIThread();
  d->visible = visible;
  if (d->open) d->widget->setVisible(visible);
}

std::shared_ptr<fw::MenuBar> Window::MenuBar() const { return d->menuBar; }

void Window::SetMenuBar(std::shared_ptr<fw::MenuBar> bar) {
  CheckUIThread();
  d->menuBar = std::move(bar);
}

void Window::Show() {
  CheckUIThread();
  d->visible = true;
  d->widget->show();
  d->widget->raise();
  d->widget->activateWindow();
}

void Window::Close() {
  CheckUIThread();
  if (d->widget) d->widget->close();
}

bool Window::IsOpen() const { return d->open; }

void Window::AcceptFileDrop(std::string_view fileTypeName) {
  CheckUIThread();
  d->acceptedFileType = std::string(fileTypeName);
  d->widget->setAcceptDrops(true);
}

std::shared_ptr<Object> Window::__New(const ClassInfo& controlClass) {
  auto object = RuntimeNewObject(controlClass);
  if (!std::dynamic_pointer_cast<Control>(object)) {
    throw IllegalCastException("class " + controlClass.name + " is not a control class");
  }
  return object;
}

void Window::_AddControl(std::string name, std::shared_ptr<Control> control) {
  CheckUIThread();
  Require(control, "the control to add");
  control->SetName(std::move(name));
  control->window_ = this;
  if (auto rect = std::dynamic_pointer_cast<RectControl>(control)) {
    detail::PlaceInWindow(*rect, d->content);
  }
  d->controls.push_back(std::move(control));
}

std::shared_ptr<Control> Window::_ControlByName(std::string_view name) const {
  for (const auto& c : d->controls) {
    if (c->Name() == name) return c;
  }
  return nullptr;
}

const std::vector<std::shared_ptr<Control>>& Window::Controls() const { return d->controls; }

std::shared_ptr<Window> RuntimeGetImplicitWindow(std::string_view className) {
  for (const auto& w : OpenWindows()) {
    if (w.className == className) return w.window;
  }
  return nullptr;
}

namespace detail {
void ForgetAllWindows() {
  auto windows = std::move(OpenWindows());
  OpenWindows().clear();
  windows.clear();
}
}  // namespace detail

std::vector<std::shared_ptr<Window>> RuntimeOpenWindows() {
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& w : OpenWindows()) result.push_back(w.window);
  return result;
}

}  // namespace fw
