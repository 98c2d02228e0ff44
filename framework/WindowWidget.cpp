// The toolkit adapter of a window: the toolkit's events for it become the
// framework's events here.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

#include <memory>
#include <string>

#include "framework/DragItem.h"
#include "framework/FileType.h"
#include "framework/Path_p.h"
#include "framework/Runtime.h"
#include "framework/Runtime_p.h"
#include "framework/Window_p.h"

namespace fw {

WindowWidget::WindowWidget(Window& w) : owner(&w) { setCentralWidget(new WindowContent(this)); }

void WindowWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  Window* window = owner;
  if (!window || !window->IsOpen()) return;
  window->impl().open = false;
  detail::FromToolkit([&] {
    auto self = std::static_pointer_cast<Window>(window->shared_from_this());
    RunProgramCode([&] { self->Event_Close(); });
    detail::ForgetClosedWindow(*self);
  });
}

namespace {

// The drop's first item when it is a local file of the accepted type, else "".
std::string AcceptedDropFile(const Window* window, const QMimeData* data) {
  if (!window || !data || !data->hasUrls()) return {};
  const std::string& type = window->impl().acceptedFileType;
  if (type.empty()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
  const std::string path = detail::PathFromLocalFileUrl(urls.first());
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

// A drag passing over is refused unless its file is looked at and taken.
void WindowWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void WindowWidget::dragMoveEvent(QDragMoveEvent* event) {
  event->ignore();
  detail::QuietlyFromToolkit([&] {
    if (!AcceptedDropFile(owner, event->mimeData()).empty()) event->acceptProposedAction();
  });
}

void WindowWidget::dropEvent(QDropEvent* event) {
  event->ignore();
  detail::FromToolkit([&] {
    const std::string path = AcceptedDropFile(owner, event->mimeData());
    if (path.empty()) return;
    event->acceptProposedAction();
    auto self = std::static_pointer_cast<Window>(owner->shared_from_this());
    const int64_t action = DragActionCode(event->dropAction());
    RunProgramCode([&] { self->Event_DropObject(detail::NewDragItem(path), action); });
  });
}

void WindowContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Window* window = window_->owner;
  if (!window) return;
  window->impl().size = event->size();
  detail::QuietlyFromToolkit([&] { detail::RelayoutControls(*window); });
}

}  // namespace fw
