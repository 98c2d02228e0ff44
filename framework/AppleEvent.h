#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"

namespace fw {

// A list parameter of an operating-system request: file items by position,
// counted from 1.
class AppleEventDescList : public Object {
  FW_CLASS()
 public:
  void AppendFolderItem(std::shared_ptr<FolderItem> item);
  int64_t Count() const { return static_cast<int64_t>(items_.size()); }
  // The item at that position (from 1); raises OutOfBoundsException outside.
  std::shared_ptr<FolderItem> FolderItemItem(int64_t position) const;

 private:
  std::vector<std::shared_ptr<FolderItem>> items_;
};

// An operating-system request with its class and ID codes and named list
// parameters. macOS sends open-documents requests as class "aevt", ID "odoc"
// with the files under the key "----":
//   auto event = std::make_shared<fw::AppleEvent>("aevt", "odoc");
//   event->SetDescListParam("----", files);
class AppleEvent : public Object {
  FW_CLASS()
 public:
  AppleEvent() = default;
  AppleEvent(std::string eventClass, std::string eventID);

  const std::string& EventClass() const { return class_; }
  const std::string& EventID() const { return id_; }

  void SetDescListParam(std::string key, std::shared_ptr<AppleEventDescList> list);
  // The list parameter under that key, or nil.
  std::shared_ptr<AppleEventDescList> DescListParam(std::string_view key) const;

 private:
  std::string class_, id_;
  std::map<std::string, std::shared_ptr<AppleEventDescList>, std::less<>> lists_;
};

}  // namespace fw
