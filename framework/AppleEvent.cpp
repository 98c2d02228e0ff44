/*
 * Registers AppleEventDescList and AppleEvent with the class registry and implements their
 * storage. A list keeps shared file items in the order they are appended and reads them back by
 * position counted from 1. An event maps string keys to such lists. Key lookups take a string_view
 * through the transparent comparator, so no std::string is built for the search.
 */
#include "framework/AppleEvent.h"

#include "framework/ClassInfo.h"
#include "framework/FolderItem.h"
#include "framework/RuntimeException.h"

namespace fw {

const ClassInfo& AppleEventDescList::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "AppleEventDescList",
                                               .base = &Object::StaticClass(),
                                               .create = Factory<AppleEventDescList>()});
  return cls;
}

void AppleEventDescList::AppendFolderItem(std::shared_ptr<FolderItem> item) {
  items_.push_back(std::move(item));
}

std::shared_ptr<FolderItem> AppleEventDescList::FolderItemItem(int64_t position) const {
  // Valid positions run from 1 to Count(): for a list of 3, positions 0 and 4 throw, and an empty
  // list throws for every position.
  if (position < 1 || position > Count()) {
    throw OutOfBoundsException("no item at position " + std::to_string(position) +
                               " of a list of " + std::to_string(Count()));
  }
  // Shifts the 1-based position to a vector index: position 1 reads items_[0].
  return items_[static_cast<size_t>(position - 1)];
}

const ClassInfo& AppleEvent::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "AppleEvent", .base = &Object::StaticClass(), .create = Factory<AppleEvent>()});
  return cls;
}

AppleEvent::AppleEvent(std::string eventClass, std::string eventID)
    : class_(std::move(eventClass)), id_(std::move(eventID)) {}

void AppleEvent::SetDescListParam(std::string key, std::shared_ptr<AppleEventDescList> list) {
  // Setting a key that is already present replaces the earlier list.
  lists_.insert_or_assign(std::move(key), std::move(list));
}

std::shared_ptr<AppleEventDescList> AppleEvent::DescListParam(std::string_view key) const {
  auto it = lists_.find(key);
  // A missing key gives nullptr instead of throwing.
  return it == lists_.end() ? nullptr : it->second;
}

}  // namespace fw
