#include "framework/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "framework/Control.h"
#include "framework/DragItem.h"
#include "framework/FileType.h"
#include "framework/LayoutList.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem_p.h"
#include "framework/Path_p.h"
#include "framework/RectControl.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime_p.h"
#include "framework/Window_p.h"

namespace fw {

namespace {

struct OpenWindow {
  std::string className;
  std::shared_ptr<Window> window;
  size_t run;  // the run that opened it (see Runtime.cpp)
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
void Release(std::vector<std::shared_ptr<Window>> windows) {
  for (const auto& window : windows) {
    for (const auto& control : window->Controls()) control->_EventBindings().clear();
  }
}

}  // namespace

namespace detail {
size_t CurrentRun();
void ReleaseClosedWindows() { Release(std::exchange(ClosedWindows(), {})); }
}  // namespace detail

namespace {

void Forget(Window& window) {
  auto& windows = OpenWindows();
  auto it = std::find_if(windows.begin(), windows.end(),
                         [&](const OpenWindow& w) { return w.window.get() == &window; });
  if (it == windows.end()) return;
  // NOTE: this runs inside the toolkit window's close event, so the last
  // reference is dropped only after the event has returned. The queued call
  // holds no reference itself: the finalisers release what it did not.
  ClosedWindows().push_back(std::move(it->window));
  windows.erase(it);
  QMetaObject::invokeMethod(QCoreApplication::instance(), &detail::ReleaseClosedWindows,
                            Qt::QueuedConnection);
}

// The height the menu bar takes above the content, 0 when none is shown.
int MenuBarHeight(const Window::Impl& d) {
  if (!d.widget || !d.menuBar || !d.menuBarVisible) return 0;
  QMenuBar* bar = d.widget->menuBar();
  const int width = std::max(1, d.size.width());
  return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

bool IsResizeable(const Window::Impl& d) { return d.resizeable && d.type != Window::CloseOnly; }

// The window's flags from its kind and its buttons.
void ApplyFrame(Window::Impl& d) {
  if (!d.widget) return;
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (d.type == Window::CloseOnly) {
    flags |= Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  } else {
    flags |= Qt::WindowSystemMenuHint;
    if (d.hasClose) flags |= Qt::WindowCloseButtonHint;
    if (d.hasMinimize) flags |= Qt::WindowMinimizeButtonHint;
    if (d.hasMaximize) flags |= Qt::WindowMaximizeButtonHint;
    if (d.hasFullScreen) flags |= Qt::WindowFullscreenButtonHint;
  }
  if (d.widget->windowFlags() == flags) return;
  const bool shown = d.widget->isVisible();
  d.widget->setWindowFlags(flags);  // hides the window
  if (shown) d.widget->show();
}

// Size limits of the content and of the whole window, the menu bar included.
void ApplySizeLimits(Window::Impl& d) {
  if (!d.widget) return;
  const int chrome = MenuBarHeight(d);
  if (IsResizeable(d)) {
    d.content()->setMinimumSize(d.minimum);
    d.content()->setMaximumSize(d.maximum);
    d.widget->setMinimumSize(d.minimum.width(), d.minimum.height() + chrome);
    d.widget->setMaximumSize(d.maximum.width(),
                             std::min(d.maximum.height() + chrome, QWIDGETSIZE_MAX));
  } else {
    d.content()->setFixedSize(d.size);
    d.widget->setFixedSize(d.size.width(), d.size.height() + chrome);
  }
}

// Gives the whole window the size that leaves `d.size` for the content.
void FitToContent(Window::Impl& d) {
  if (!d.widget) return;
  ApplySizeLimits(d);
  d.widget->resize(d.size.width(), d.size.height() + MenuBarHeight(d));
}

void ApplyMenuBar(Window::Impl& d) {
  if (!d.widget) return;
  if (d.menuBar && d.menuBarVisible) {
    detail::ShowMenuBar(*d.menuBar, d.widget->menuBar());
    d.widget->menuBar()->setVisible(true);
  } else if (d.widget->menuWidget()) {
    d.widget->menuBar()->clear();
    d.widget->menuBar()->setVisible(false);
  }
  FitToContent(d);
}

void ApplyBackground(Window::Impl& d) {
  if (!d.content()) return;
  if (d.hasBackgroundColor) {
    QPalette palette = d.content()->palette();
    const uint32_t c = d.backgroundColor;
    palette.setColor(QPalette::Window, QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF),
                                              int(c & 0xFF), 255 - int((c >> 24) & 0xFF)));
    d.content()->setPalette(palette);
    d.content()->setAutoFillBackground(true);
  } else {
    d.content()->setPalette(QPalette());
    d.content()->setAutoFillBackground(false);
  }
}

}  // namespace

// ---- Toolkit adapter ------------------------------------------------------------

WindowWidget::WindowWidget(Window& w) : owner(&w) { setCentralWidget(new WindowContent(this)); }

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Window* window = owner;
  if (!window || !window->IsOpen()) return;
  window->impl().open = false;
  auto self = std::static_pointer_cast<Window>(window->shared_from_this());
  RunProgramCode([&] { self->Event_Close(); });
  Forget(*self);
}

namespace {

// The drop's first item when it is a local file of the accepted type, else "".
std::string AcceptedDropFile(const Window* window, const QMimeData* data) {
  if (!window || !data || !data->hasUrls()) return {};
  const std::string& type = window->impl().acceptedFileType;
  if (type.empty()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
  const std::string path = detail::PathFromToolkit(urls.first().toLocalFile());
  // A type that is not (or no longer) registered takes no drops.
  if (!RuntimeIsFileTypeRegistered(type) || !RuntimeFileTypeMatches(type, path)) return {};
  return path;
}

int64_t DragActionCode(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction:
      return 1;
    case Qt::MoveAction:
      return 2;
    case Qt::LinkAction:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

void WindowWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptedDropFile(owner, event->mimeData()).empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void WindowWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptedDropFile(owner, event->mimeData()).empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void WindowWidget::dropEvent(QDropEvent* event) {
  const std::string path = AcceptedDropFile(owner, event->mimeData());
  if (path.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  auto self = std::static_pointer_cast<Window>(owner->shared_from_this());
  const int64_t action = DragActionCode(event->dropAction());
  RunProgramCode([&] { self->Event_DropObject(detail::NewDragItem(path), action); });
}

void WindowContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Window* window = window_->owner;
  if (!window) return;
  window->impl().size = event->size();
  detail::RelayoutControls(*window);
}

// ---- Window -------------------------------------------------------------------

const ClassInfo& Window::StaticClass() {
  using W = Window;
  using T = PropertyType;
  static const ClassInfo& cls = RegisterClass({
      .name = "Window",
      .base = &Object::StaticClass(),
      .properties =
          {
              Declare<T::Integer>("Width", &W::SetWidth),
              Declare<T::Integer>("Height", &W::SetHeight),
              Declare<T::Integer>("MinimumWidth", &W::SetMinimumWidth),
              Declare<T::Integer>("MinimumHeight", &W::SetMinimumHeight),
              Declare<T::Integer>("MaximumWidth", &W::SetMaximumWidth),
              Declare<T::Integer>("MaximumHeight", &W::SetMaximumHeight),
              Declare<T::Enum>("Type", &W::SetType),
              Declare<T::String>("Title", &W::SetTitle),
              Declare<T::Boolean>("HasCloseButton", &W::SetHasCloseButton),
              Declare<T::Boolean>("HasMaximizeButton", &W::SetHasMaximizeButton),
              Declare<T::Boolean>("HasMinimizeButton", &W::SetHasMinimizeButton),
              Declare<T::Boolean>("HasFullScreenButton", &W::SetHasFullScreenButton),
              Declare<T::Boolean>("Resizeable", &W::SetResizeable),
              Declare<T::Boolean>("Composite", &W::SetComposite),
              Declare<T::Integer>("MacProcId", &W::SetMacProcId),
              Declare<T::Boolean>("FullScreen", &W::SetFullScreen),
              Declare<T::Enum>("DefaultLocation", &W::SetDefaultLocation),
              Declare<T::Boolean>("Visible", &W::SetVisible),
              Declare<T::Boolean>("HasBackgroundColor", &W::SetHasBackgroundColor),
              Declare<T::Color>("BackgroundColor", &W::SetBackgroundColor),
              Declare<T::Boolean>("MenuBarVisible", &W::SetMenuBarVisible),
          },
  });
  return cls;
}

Window::Window() : d(std::make_unique<Impl>()) {
  CheckUIThread();
  d->widget.reset(new WindowWidget(*this));
  ApplyFrame(*d);
  FitToContent(*d);
}

Window::~Window() {
  // The toolkit window goes first and its control widgets with it; a control
  // the program still holds then forgets the window and works on without a
  // widget (framework/README.md).
  d->widget->owner = nullptr;
  d->widget.reset();
  for (const auto& control : d->controls) control->window_ = nullptr;
}

void Window::Constructor() {
  CheckUIThread();
  Layout();
  CreateControls();
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  OpenWindows().push_back({Class().name, self, detail::CurrentRun()});
  d->open = true;
  if (!d->visible) {
    detail::ApplyApplicationIcon();
  } else {
    const QSize wanted = d->size;
    FitToContent(*d);
    if (d->defaultLocation == CenterOnScreen) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), d->widget->size());
        frame.moveCenter(screen->availableGeometry().center());
        d->widget->move(frame.topLeft());
      }
    }
    // Made before the application has an icon, the window gets it once
    // (Runtime_p.h).
    if (detail::ApplicationIconPending()) {
      d->widget->CreateNativeWindow();
      d->widget->setWindowIcon(detail::ApplicationIcon());
    }
    if (d->fullScreen) {
      d->widget->showFullScreen();
    } else {
      d->widget->show();
      // The menu bar's real height is known only now; give the content its size.
      if (d->content()->size() != wanted) {
        d->size = wanted;
        FitToContent(*d);
      }
    }
  }
  Event_Open();
}

std::string Window::Title() const { return d->title; }

void Window::SetTitle(std::string title) {
  CheckUIThread();
  d->title = std::move(title);
  // The toolkit reads "[*]" as its modified-document mark and drops it; it
  // shows "[*][*]" as "[*]", so every one is doubled. Bytes that are not
  // UTF-8 show as U+FFFD.
  QString shown = QString::fromUtf8(d->title.data(), static_cast<qsizetype>(d->title.size()));
  shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  d->widget->setWindowTitle(shown);
}

int64_t Window::Width() const { return d->size.width(); }
int64_t Window::Height() const { return d->size.height(); }

void Window::SetWidth(int64_t width) {
  CheckUIThread();
  d->size.setWidth(static_cast<int>(std::clamp<int64_t>(width, 1, 32000)));
  FitToContent(*d);
  detail::RelayoutControls(*this);
}

void Window::SetHeight(int64_t height) {
  CheckUIThread();
  d->size.setHeight(static_cast<int>(std::clamp<int64_t>(height, 1, 32000)));
  FitToContent(*d);
  detail::RelayoutControls(*this);
}

int64_t Window::MinimumWidth() const { return d->minimum.width(); }
int64_t Window::MinimumHeight() const { return d->minimum.height(); }
int64_t Window::MaximumWidth() const { return d->maximum.width(); }
int64_t Window::MaximumHeight() const { return d->maximum.height(); }

void Window::SetMinimumWidth(int64_t width) {
  CheckUIThread();
  d->minimum.setWidth(static_cast<int>(std::clamp<int64_t>(width, 0, QWIDGETSIZE_MAX)));
  ApplySizeLimits(*d);
}
void Window::SetMinimumHeight(int64_t height) {
  CheckUIThread();
  d->minimum.setHeight(static_cast<int>(std::clamp<int64_t>(height, 0, QWIDGETSIZE_MAX)));
  ApplySizeLimits(*d);
}
void Window::SetMaximumWidth(int64_t width) {
  CheckUIThread();
  d->maximum.setWidth(static_cast<int>(std::clamp<int64_t>(width, 0, QWIDGETSIZE_MAX)));
  ApplySizeLimits(*d);
}
void Window::SetMaximumHeight(int64_t height) {
  CheckUIThread();
  d->maximum.setHeight(static_cast<int>(std::clamp<int64_t>(height, 0, QWIDGETSIZE_MAX)));
  ApplySizeLimits(*d);
}

int64_t Window::Type() const { return d->type; }
void Window::SetType(int64_t type) {
  CheckUIThread();
  d->type = type;
  ApplyFrame(*d);
  ApplySizeLimits(*d);
}

bool Window::HasCloseButton() const { return d->hasClose; }
bool Window::HasMinimizeButton() const { return d->hasMinimize; }
bool Window::HasMaximizeButton() const { return d->hasMaximize; }
bool Window::HasFullScreenButton() const { return d->hasFullScreen; }
bool Window::Resizeable() const { return d->resizeable; }

void Window::SetHasCloseButton(bool has) {
  CheckUIThread();
  d->hasClose = has;
  ApplyFrame(*d);
}
void Window::SetHasMinimizeButton(bool has) {
  CheckUIThread();
  d->hasMinimize = has;
  ApplyFrame(*d);
}
void Window::SetHasMaximizeButton(bool has) {
  CheckUIThread();
  d->hasMaximize = has;
  ApplyFrame(*d);
}
void Window::SetHasFullScreenButton(bool has) {
  CheckUIThread();
  d->hasFullScreen = has;
  ApplyFrame(*d);
}
void Window::SetResizeable(bool resizeable) {
  CheckUIThread();
  d->resizeable = resizeable;
  if (resizeable) {
    // Undo a fixed size before the limits apply again.
    d->content()->setMinimumSize(0, 0);
    d->content()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  ApplySizeLimits(*d);
}

bool Window::FullScreen() const { return d->fullScreen; }
void Window::SetFullScreen(bool fullScreen) {
  CheckUIThread();
  d->fullScreen = fullScreen;
  if (!d->open || !d->widget->isVisible()) return;
  if (fullScreen) {
    d->widget->showFullScreen();
  } else if (d->widget->isFullScreen()) {
    d->widget->showNormal();
  }
}

int64_t Window::DefaultLocation() const { return d->defaultLocation; }
void Window::SetDefaultLocation(int64_t location) { d->defaultLocation = location; }

bool Window::HasBackgroundColor() const { return d->hasBackgroundColor; }
uint32_t Window::BackgroundColor() const { return d->backgroundColor; }
void Window::SetHasBackgroundColor(bool has) {
  CheckUIThread();
  d->hasBackgroundColor = has;
  ApplyBackground(*d);
}
void Window::SetBackgroundColor(uint32_t ttrrggbb) {
  CheckUIThread();
  d->backgroundColor = ttrrggbb;
  ApplyBackground(*d);
}

bool Window::Composite() const { return d->composite; }
void Window::SetComposite(bool composite) { d->composite = composite; }
int64_t Window::MacProcId() const { return d->macProcId; }
void Window::SetMacProcId(int64_t id) { d->macProcId = id; }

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
  ApplyMenuBar(*d);
}

bool Window::MenuBarVisible() const { return d->menuBarVisible; }
void Window::SetMenuBarVisible(bool visible) {
  CheckUIThread();
  d->menuBarVisible = visible;
  ApplyMenuBar(*d);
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
  // Controls take no drops of their own, so a drop anywhere on the window,
  // the list included, reaches the window.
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
  d->controls.push_back(control);
  if (auto rect = std::dynamic_pointer_cast<RectControl>(control)) {
    detail::PlaceInWindow(*rect, d->content());
    detail::UpdateTabOrder(*this);
  }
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

void ForgetWindowsOfRun(size_t run) {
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
  Release(std::move(released));
}

void RelayoutControls(Window& window) {
  for (const auto& control : window.impl().controls) {
    if (auto* rect = dynamic_cast<RectControl*>(control.get())) ApplyGeometry(*rect);
  }
}

void UpdateTabOrder(Window& window) {
  std::vector<RectControl*> order;
  for (const auto& control : window.impl().controls) {
    auto* rect = dynamic_cast<RectControl*>(control.get());
    if (rect && rect->impl().widget) order.push_back(rect);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](RectControl* a, RectControl* b) { return a->TabIndex() < b->TabIndex(); });
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1]->impl().widget.get(), order[i]->impl().widget.get());
  }
}

}  // namespace detail

std::vector<std::shared_ptr<Window>> RuntimeOpenWindows() {
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& w : OpenWindows()) result.push_back(w.window);
  return result;
}

}  // namespace fw
