/*
 * Implements Window's properties on top of a toolkit widget held in the private Impl `d`. Nearly
 * every setter first checks that it runs on the user-interface thread, stores the value in `d`,
 * and then calls a detail helper with `d` (ApplyFrame, ApplySizeLimits, FitToContent,
 * ApplyBackground or ApplyMenuBar). The constructor makes the widget, but only Constructor lays
 * out, creates the controls, marks the window open and shows it unless Visible is false. Setters
 * that test `d->open` only store their value until then. The destructor cuts the links between the
 * widget, the window and its controls.
 */
#include "framework/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "framework/ApplicationIcon_p.h"
#include "framework/Control.h"
#include "framework/LayoutList.h"
#include "framework/MenuBar.h"
#include "framework/Window_p.h"

namespace fw {

const ClassInfo& Window::StaticClass() {
  using W = Window;
  using T = PropertyType;
  // Registered once, on the first call; each entry pairs a property name and type with the setter
  // that receives it, so a value given by name gets the same clamping and thread check as a direct
  // call.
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
  // The thread is checked before any toolkit object is made; the frame and size then start from
  // Impl's defaults.
  CheckUIThread();
  d->widget.reset(new WindowWidget(*this));
  detail::ApplyFrame(*d);
  detail::FitToContent(*d);
}

Window::~Window() {
  // The toolkit window goes first and its control widgets with it; a control
  // the program still holds then forgets the window and works on without a
  // widget (framework/README.md).
  d->widget->owner = nullptr;
  // The widget's link back to this window is cleared before the widget is destroyed.
  d->widget.reset();
  for (const auto& control : d->controls) control->window_ = nullptr;
}

// The window must already be owned by a shared_ptr: shared_from_this below needs it to hand itself
// to RememberOpenWindow.
void Window::Constructor() {
  CheckUIThread();
  Layout();
  CreateControls();
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  detail::RememberOpenWindow(self);
  // Set before the window is shown and before Event_Open, so SetVisible and SetFullScreen called
  // from the event act on the widget at once.
  d->open = true;
  if (!d->visible) {
    // Hidden: the widget is not shown here; a later SetVisible(true) shows it, since the window is
    // now open.
    detail::ApplyApplicationIcon();
  } else {
    // The content size asked for, kept so it can be restored once the menu bar's real height is
    // known.
    const QSize wanted = d->size;
    detail::FitToContent(*d);
    if (d->defaultLocation == CenterOnScreen) {
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // For example, an 800×600 widget on a 1920×1080 available area gets its top-left at (560,
        // 240). Without a primary screen, the widget stays where it is.
        QRect frame(QPoint(), d->widget->size());
        frame.moveCenter(screen->availableGeometry().center());
        d->widget->move(frame.topLeft());
      }
    }
    // Made before the application has an icon, the window gets it once
    // (ApplicationIcon_p.h).
    if (detail::ApplicationIconPending()) {
      d->widget->CreateNativeWindow();
      d->widget->setWindowIcon(detail::ApplicationIcon());
    }
    if (d->fullScreen) {
      // Full screen skips the content-size check below.
      d->widget->showFullScreen();
    } else {
      d->widget->show();
      // The menu bar's real height is known only now; give the content its size.
      if (d->content()->size() != wanted) {
        // For example, asked 600×400 but the content came out 600×376: the size is set back to
        // 600×400 and fitted again.
        d->size = wanted;
        detail::FitToContent(*d);
      }
    }
  }
  Event_Open();
}

std::string Window::Title() const { return d->title; }

void Window::SetTitle(std::string title) {
  CheckUIThread();
  // Title() returns the text exactly as given; only the shown copy below is changed.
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
  // Clamped to 1…32000: SetWidth(0) gives 1 and SetWidth(50000) gives 32000. The widget is then
  // fitted and the controls laid out again.
  d->size.setWidth(static_cast<int>(std::clamp<int64_t>(width, 1, 32000)));
  detail::FitToContent(*d);
  detail::RelayoutControls(*this);
}

void Window::SetHeight(int64_t height) {
  CheckUIThread();
  d->size.setHeight(static_cast<int>(std::clamp<int64_t>(height, 1, 32000)));
  detail::FitToContent(*d);
  detail::RelayoutControls(*this);
}

int64_t Window::MinimumWidth() const { return d->minimum.width(); }
int64_t Window::MinimumHeight() const { return d->minimum.height(); }
int64_t Window::MaximumWidth() const { return d->maximum.width(); }
int64_t Window::MaximumHeight() const { return d->maximum.height(); }

void Window::SetMinimumWidth(int64_t width) {
  CheckUIThread();
  // Negative limits become 0; the four limit setters only store the value and reapply all the
  // limits.
  d->minimum.setWidth(static_cast<int>(std::clamp<int64_t>(width, 0, QWIDGETSIZE_MAX)));
  detail::ApplySizeLimits(*d);
}
void Window::SetMinimumHeight(int64_t height) {
  CheckUIThread();
  d->minimum.setHeight(static_cast<int>(std::clamp<int64_t>(height, 0, QWIDGETSIZE_MAX)));
  detail::ApplySizeLimits(*d);
}
void Window::SetMaximumWidth(int64_t width) {
  CheckUIThread();
  d->maximum.setWidth(static_cast<int>(std::clamp<int64_t>(width, 0, QWIDGETSIZE_MAX)));
  detail::ApplySizeLimits(*d);
}
void Window::SetMaximumHeight(int64_t height) {
  CheckUIThread();
  d->maximum.setHeight(static_cast<int>(std::clamp<int64_t>(height, 0, QWIDGETSIZE_MAX)));
  detail::ApplySizeLimits(*d);
}

int64_t Window::Type() const { return d->type; }
void Window::SetType(int64_t type) {
  CheckUIThread();
  // The type affects both the frame and the size limits, so both are reapplied.
  d->type = type;
  detail::ApplyFrame(*d);
  detail::ApplySizeLimits(*d);
}

bool Window::HasCloseButton() const { return d->hasClose; }
bool Window::HasMinimizeButton() const { return d->hasMinimize; }
bool Window::HasMaximizeButton() const { return d->hasMaximize; }
bool Window::HasFullScreenButton() const { return d->hasFullScreen; }
bool Window::Resizeable() const { return d->resizeable; }

void Window::SetHasCloseButton(bool has) {
  CheckUIThread();
  d->hasClose = has;
  detail::ApplyFrame(*d);
}
void Window::SetHasMinimizeButton(bool has) {
  CheckUIThread();
  d->hasMinimize = has;
  detail::ApplyFrame(*d);
}
void Window::SetHasMaximizeButton(bool has) {
  CheckUIThread();
  d->hasMaximize = has;
  detail::ApplyFrame(*d);
}
void Window::SetHasFullScreenButton(bool has) {
  CheckUIThread();
  d->hasFullScreen = has;
  detail::ApplyFrame(*d);
}
void Window::SetResizeable(bool resizeable) {
  CheckUIThread();
  d->resizeable = resizeable;
  if (resizeable) {
    // Undo a fixed size before the limits apply again.
    d->content()->setMinimumSize(0, 0);
    d->content()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  detail::ApplySizeLimits(*d);
}

bool Window::FullScreen() const { return d->fullScreen; }
void Window::SetFullScreen(bool fullScreen) {
  CheckUIThread();
  d->fullScreen = fullScreen;
  // Before the window is open or while it is hidden, the flag is only stored; Constructor reads it
  // when it shows the window.
  if (!d->open || !d->widget->isVisible()) return;
  if (fullScreen) {
    d->widget->showFullScreen();
  } else if (d->widget->isFullScreen()) {
    d->widget->showNormal();
  }
}

int64_t Window::DefaultLocation() const { return d->defaultLocation; }
// Only stored, with no thread check; Constructor reads it when it places the window.
void Window::SetDefaultLocation(int64_t location) { d->defaultLocation = location; }

bool Window::HasBackgroundColor() const { return d->hasBackgroundColor; }
uint32_t Window::BackgroundColor() const { return d->backgroundColor; }
void Window::SetHasBackgroundColor(bool has) {
  CheckUIThread();
  d->hasBackgroundColor = has;
  detail::ApplyBackground(*d);
}
void Window::SetBackgroundColor(uint32_t ttrrggbb) {
  CheckUIThread();
  // Stored as given, then the background is reapplied whatever HasBackgroundColor is.
  d->backgroundColor = ttrrggbb;
  detail::ApplyBackground(*d);
}

bool Window::Composite() const { return d->composite; }
// Composite and MacProcId are only stored.
void Window::SetComposite(bool composite) { d->composite = composite; }
int64_t Window::MacProcId() const { return d->macProcId; }
void Window::SetMacProcId(int64_t id) { d->macProcId = id; }

bool Window::Visible() const { return d->visible; }

void Window::SetVisible(bool visible) {
  CheckUIThread();
  d->visible = visible;
  // Before Constructor the value is only stored, and Constructor decides from it whether to show
  // the window.
  if (d->open) d->widget->setVisible(visible);
}

std::shared_ptr<fw::MenuBar> Window::MenuBar() const { return d->menuBar; }

void Window::SetMenuBar(std::shared_ptr<fw::MenuBar> bar) {
  CheckUIThread();
  d->menuBar = std::move(bar);
  detail::ApplyMenuBar(*d);
}

bool Window::MenuBarVisible() const { return d->menuBarVisible; }
void Window::SetMenuBarVisible(bool visible) {
  CheckUIThread();
  d->menuBarVisible = visible;
  detail::ApplyMenuBar(*d);
}

// Unlike SetVisible, this does not wait for the window to be open: it shows the widget at once,
// raises it and activates it.
void Window::Show() {
  CheckUIThread();
  d->visible = true;
  d->widget->show();
  d->widget->raise();
  d->widget->activateWindow();
}

void Window::Close() {
  CheckUIThread();
  // Closing goes through the toolkit's close of the widget.
  if (d->widget) d->widget->close();
}

bool Window::IsOpen() const { return d->open; }

void Window::AcceptFileDrop(std::string_view fileTypeName) {
  CheckUIThread();
  // Only the type name is stored here, and drops are then turned on for the whole widget.
  d->acceptedFileType = std::string(fileTypeName);
  // Controls take no drops of their own, so a drop anywhere on the window,
  // the list included, reaches the window.
  d->widget->setAcceptDrops(true);
}

}  // namespace fw
