/*
 * Keeps the process-wide class registry: a name-keyed map that owns each ClassInfo, guarded by a
 * recursive mutex for registration and lookup. Entries are never erased and sit behind unique_ptr,
 * so references returned by RegisterClass and FindClass stay valid. IsA and FindProperty walk the
 * base chain, while ImplementsEvent checks only the class's own event list.
 */
#include "framework/ClassInfo.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/Runtime.h"
#include "framework/RuntimeException.h"

namespace fw {

// ---- Object -----------------------------------------------------------------

Object::~Object() = default;

const ClassInfo& Object::StaticClass() {
  static const ClassInfo& cls = RegisterClass({.name = "Object"});
  return cls;
}

// ---- Class registry ---------------------------------------------------------

namespace {

// A function-local static, so the map exists whenever the first StaticClass call registers,
// whatever the static initialisation order.
std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> registry;
  return registry;
}

std::recursive_mutex& RegistryMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace

[[noreturn]] void ThrowPropertyReceiverMismatch(std::string_view propertyName) {
  throw IllegalCastException("property " + std::string(propertyName) +
                             " does not belong to the receiving object's class");
}

// A class IsA itself; AppleMenuItem IsA MenuItem and Object through its base pointers.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    if (c == &other) return true;
  }
  return false;
}

// Looks only at this class's own events, not those of its bases.
bool ClassInfo::ImplementsEvent(std::string_view event) const {
  for (const auto& e : events) {
    if (e == event) return true;
  }
  return false;
}

// Searches the derived class first, so a property redeclared in a subclass shadows the base's.
const Property* ClassInfo::FindProperty(std::string_view propertyName) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    for (const auto& p : c->properties) {
      if (p.name == propertyName) return &p;
    }
  }
  return nullptr;
}

const ClassInfo& RegisterClass(ClassSpec spec) {
  std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  // The first registration wins; every field of a later spec with the same name is ignored.
  if (auto it = registry.find(spec.name); it != registry.end()) return *it->second;
  auto info = std::make_unique<ClassInfo>();
  info->name = spec.name;
  info->base = spec.base;
  info->create = std::move(spec.create);
  info->events = std::move(spec.events);
  info->properties = std::move(spec.properties);
  // Takes the reference before the unique_ptr is moved into the map; the heap object does not
  // move, so the reference stays valid.
  const ClassInfo& result = *info;
  // spec.name can still be read here because only the other fields of spec were moved out.
  registry.emplace(spec.name, std::move(info));
  return result;
}

const ClassInfo* FindClass(std::string_view name) {
  std::lock_guard lock(RegistryMutex());
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second.get();
}

bool RuntimeUserIsEventHandled(const std::shared_ptr<Object>& object, std::string_view className,
                               std::string_view eventName) {
  // The object must be non-null, but only the class named by className is consulted.
  Require(object, "the object asked about its events");
  const ClassInfo* cls = FindClass(className);
  if (!cls) {
    // An unregistered class name throws rather than reporting false.
    throw FunctionNotFoundException("no class named " + std::string(className) + " is registered");
  }
  return cls->ImplementsEvent(eventName);
}

}  // namespace fw
