#pragma once

#include <memory>
#include <string>

#include "framework/Object.h"

namespace fw {

// A file or folder named by its path, in the file system's own bytes (which
// need not be UTF-8):
//   auto item = std::make_shared<fw::FolderItem>("/tmp/data.csv");
//   auto stream = item->OpenAsTextFile();  // raises IOException on failure
class FolderItem : public Object {
  FW_CLASS()
 public:
  FolderItem() = default;
  explicit FolderItem(std::string path);

  // The last component of the path, as text: bytes that do not decode show
  // as U+FFFD.
  std::string Name() const;
  const std::string& NativePath() const { return path_; }

  // A stream at the start of the file. Only a regular file opens: a missing
  // file, a folder, a pipe or a device raises IOException naming the path and
  // the reason, so nothing can block on a stream that never ends. What is not
  // a regular file is refused without being opened.
  std::shared_ptr<TextInputStream> OpenAsTextFile() const;

 private:
  std::string path_;
};

}  // namespace fw
