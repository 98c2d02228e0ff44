/*
 * Wraps a dropped file for the DropObject event: the item holds a FolderItem, or nil when there is
 * none, and both accessors check for the UI thread before they report it.
 */
#include "framework/DragItem.h"

#include "framework/ClassInfo.h"
#include "framework/FolderItem.h"
#include "framework/Runtime.h"

namespace fw {

const ClassInfo& DragItem::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "DragItem", .base = &Object::StaticClass()});
  return cls;
}

DragItem::DragItem(std::shared_ptr<fw::FolderItem> file) : file_(std::move(file)) {}

bool DragItem::FolderItemAvailable() const {
  CheckUIThread();
  return file_ != nullptr;
}

std::shared_ptr<FolderItem> DragItem::FolderItem() const {
  CheckUIThread();
  return file_;
}

namespace detail {
// Builds the item for a drop from the path, so FolderItemAvailable is true for it.
std::shared_ptr<DragItem> NewDragItem(const std::string& path) {
  return std::make_shared<DragItem>(std::make_shared<fw::FolderItem>(path));
}
}  // namespace detail

}  // namespace fw
