#pragma once

#include <memory>
#include <string>

#include "framework/Object.h"

namespace fw {

// What a drop hands to the window's DropObject event: the dragged item.
//   if (item->FolderItemAvailable()) Load(item->FolderItem());
class DragItem : public Object {
  FW_CLASS()
 public:
  DragItem() = default;
  explicit DragItem(std::shared_ptr<fw::FolderItem> file);

  // True when the item carries a file.
  bool FolderItemAvailable() const;
  // The file, or nil.
  std::shared_ptr<fw::FolderItem> FolderItem() const;

 private:
  std::shared_ptr<fw::FolderItem> file_;
};

namespace detail {
// The item of a drop of the local file at `path` (UTF-8).
std::shared_ptr<DragItem> NewDragItem(const std::string& path);
}  // namespace detail

}  // namespace fw
