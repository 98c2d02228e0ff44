#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/Object.h"

namespace fw {

// The declared type of a property decides how a layout list encodes its value.
enum class PropertyType {
  Boolean,   // 1 byte
  Integer,   // 8 bytes, little-endian two's complement
  Enum,      // 8 bytes, the member's number
  FontUnit,  // 1 byte, unsigned
  Single,    // 4 bytes, IEEE 754
  Color,     // 4 bytes: blue, green, red, transparency
  String,    // 4-byte length, then UTF-8 bytes
};

// Boolean -> bool; Integer, Enum, FontUnit -> int64_t; Single -> float;
// Color -> uint32_t (0xAARRGGBB with AA the transparency); String -> std::string.
using PropertyValue = std::variant<bool, int64_t, float, uint32_t, std::string>;

struct Property {
  std::string name;
  PropertyType type;
  std::function<void(Object&, const PropertyValue&)> set;
};

// One registered class: its name text, its base, how to make an object of it,
// the events it implements and the properties it declares.
struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::shared_ptr<Object>()> create;  // empty for abstract classes
  std::vector<std::string> events;
  std::vector<Property> properties;

  bool IsA(const ClassInfo& other) const;
  bool ImplementsEvent(std::string_view event) const;
  // The property of that name declared here or in a base class, or nullptr.
  const Property* FindProperty(std::string_view propertyName) const;
};

struct ClassSpec {
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::shared_ptr<Object>()> create;
  std::vector<std::string> events;
  std::vector<Property> properties;
};

// Registers a class once; later calls with the same name return the first
// registration. Registration happens on the user-interface thread.
const ClassInfo& RegisterClass(ClassSpec spec);

// The registered class of that name, or nullptr.
const ClassInfo* FindClass(std::string_view name);

// Makes the factory for a concrete class T.
template <class T>
std::function<std::shared_ptr<Object>()> Factory() {
  return [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
}

// A typed property setter:
//   PropertyFor<Listbox, bool>("HasHeader", PropertyType::Boolean,
//                              [](Listbox& l, bool v) { l.SetHasHeader(v); })
// The receiver is checked: applying a Listbox property to a Label raises
// IllegalCastException instead of corrupting memory.
[[noreturn]] void ThrowPropertyReceiverMismatch(std::string_view propertyName);

template <class T, class V, class F>
Property PropertyFor(std::string name, PropertyType type, F set) {
  std::string shown = name;
  return Property{std::move(name), type,
                  [set, shown](Object& object, const PropertyValue& value) {
                    auto* receiver = dynamic_cast<T*>(&object);
                    if (!receiver) ThrowPropertyReceiverMismatch(shown);
                    set(*receiver, std::get<V>(value));
                  }};
}

}  // namespace fw
