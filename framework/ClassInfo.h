#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

[[noreturn]] void ThrowPropertyReceiverMismatch(std::string_view propertyName);

namespace detail {
// The C++ type a property of that declared type holds (see PropertyValue).
template <PropertyType T>
using PropertyCppType = std::conditional_t<
    T == PropertyType::Boolean, bool,
    std::conditional_t<T == PropertyType::Single, float,
                       std::conditional_t<T == PropertyType::Color, uint32_t,
                                          std::conditional_t<T == PropertyType::String,
                                                             std::string, int64_t>>>>;
}  // namespace detail

// The one way a class declares a property: its name, its declared type (which
// decides how a layout list encodes the value) and its setter.
//   fw::Declare<fw::PropertyType::Integer>("Width", &Window::SetWidth)
// The setter must take the declared type's value. The receiver is checked:
// applying a Listbox property to a Label raises IllegalCastException instead
// of corrupting memory.
template <PropertyType T, class C, class V>
Property Declare(std::string name, void (C::*set)(V)) {
  using Held = detail::PropertyCppType<T>;
  static_assert(std::is_same_v<std::remove_cvref_t<V>, Held> ||
                    (std::is_same_v<Held, std::string> && std::is_same_v<V, std::string_view>),
                "the setter does not take the property's declared type");
  std::string shown = name;
  return Property{std::move(name), T, [set, shown](Object& object, const PropertyValue& value) {
                    auto* receiver = dynamic_cast<C*>(&object);
                    if (!receiver) ThrowPropertyReceiverMismatch(shown);
                    (receiver->*set)(std::get<Held>(value));
                  }};
}

}  // namespace fw
