#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ClassInfo.h"

// Layout property lists: the constant byte strings with which a window or a
// control gets its initial properties in one call. Each record is the
// property's name in ASCII, one space, then the value encoded by the declared
// type of that property (see PropertyType); there is no header, count or
// terminator. A list stands in the program as a readable table:
//
//   constexpr fw::layout::Record kMainWindow[] = {
//       fw::layout::Integer("Width", 600),
//       fw::layout::Text("Title", "Untitled"),
//   };
//   constexpr auto kMainWindowList = fw::layout::Encode<kMainWindow>();
//   fw::RuntimeMassPropertySetter(window, kMainWindowList.view());
namespace fw {

namespace layout {

// One row of a list's table: a name, its declared type and its value.
struct Record {
  std::string_view name;
  PropertyType type = PropertyType::Boolean;
  int64_t integer = 0;  // Boolean, Integer, Enum, FontUnit, Color
  float single = 0.0f;  // Single
  std::string_view text;  // String
};

constexpr Record Boolean(std::string_view name, bool value) {
  return {name, PropertyType::Boolean, value ? 1 : 0};
}
constexpr Record Integer(std::string_view name, int64_t value) {
  return {name, PropertyType::Integer, value};
}
// An enumeration stored in 8 bytes (window types, locations, list borders...).
constexpr Record Enumeration(std::string_view name, int64_t member) {
  return {name, PropertyType::Enum, member};
}
constexpr Record FontUnit(std::string_view name, uint8_t member) {
  return {name, PropertyType::FontUnit, member};
}
constexpr Record Single(std::string_view name, float value) {
  return {name, PropertyType::Single, 0, value};
}
// 0xTTRRGGBB with TT the transparency (0 = opaque): white is 0x00FFFFFF.
constexpr Record Color(std::string_view name, uint32_t ttrrggbb) {
  return {name, PropertyType::Color, static_cast<int64_t>(ttrrggbb)};
}
constexpr Record Text(std::string_view name, std::string_view value) {
  return {name, PropertyType::String, 0, 0.0f, value};
}

// The width of a value of that type, without the String's text bytes.
constexpr size_t ValueWidth(PropertyType type) {
  switch (type) {
    case PropertyType::Boolean:
    case PropertyType::FontUnit:
      return 1;
    case PropertyType::Integer:
    case PropertyType::Enum:
      return 8;
    case PropertyType::Single:
    case PropertyType::Color:
    case PropertyType::String:
      return 4;
  }
  return 0;
}

constexpr size_t EncodedSize(const Record& r) {
  return r.name.size() + 1 + ValueWidth(r.type) +
         (r.type == PropertyType::String ? r.text.size() : 0);
}

template <size_t N>
constexpr size_t EncodedSize(const Record (&table)[N]) {
  size_t size = 0;
  for (const Record& r : table) size += EncodedSize(r);
  return size;
}

// The encoded bytes of a list, usable as the string the reader takes.
template <size_t Size>
struct Bytes {
  std::array<char, Size> data{};
  constexpr size_t size() const { return Size; }
  constexpr std::string_view view() const { return {data.data(), Size}; }
  constexpr uint8_t operator[](size_t i) const { return static_cast<uint8_t>(data[i]); }
};

namespace detail {
template <size_t Size>
constexpr void PutLittleEndian(Bytes<Size>& out, size_t& at, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    out.data[at++] = static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
  }
}
}  // namespace detail

// Encodes the table at compile time; the result holds exactly the list's bytes.
template <const auto& Table>
constexpr auto Encode() {
  constexpr size_t size = EncodedSize(Table);
  Bytes<size> out;
  size_t at = 0;
  for (const Record& r : Table) {
    for (char c : r.name) out.data[at++] = c;
    out.data[at++] = ' ';
    switch (r.type) {
      case PropertyType::Boolean:
      case PropertyType::FontUnit:
        detail::PutLittleEndian(out, at, static_cast<uint64_t>(r.integer), 1);
        break;
      case PropertyType::Integer:
      case PropertyType::Enum:
        detail::PutLittleEndian(out, at, static_cast<uint64_t>(r.integer), 8);
        break;
      case PropertyType::Single:
        detail::PutLittleEndian(out, at, std::bit_cast<uint32_t>(r.single), 4);
        break;
      case PropertyType::Color:
        detail::PutLittleEndian(out, at, static_cast<uint64_t>(r.integer), 4);
        break;
      case PropertyType::String:
        detail::PutLittleEndian(out, at, r.text.size(), 4);
        for (char c : r.text) out.data[at++] = c;
        break;
    }
  }
  return out;
}

}  // namespace layout

// One record as the reader found it: where it starts and ends in the list, the
// property it names and the decoded value.
struct LayoutEntry {
  std::string name;  // as written in the list
  const Property* property = nullptr;
  size_t offset = 0;  // of the record's first byte
  size_t end = 0;     // one past its last byte
  PropertyValue value;
};

// Reads every record of the list by the declared types of the class `cls` and
// its bases. Raises UnsupportedFormatException, naming the property and the byte
// offset, for a name that no class declares or a list that ends inside a record.
std::vector<LayoutEntry> ReadLayoutList(const ClassInfo& cls, std::string_view list);

// Applies the list to the receiver, record by record in order, through each
// property's setter. The list is read whole first, so a malformed list changes
// nothing.
void RuntimeMassPropertySetter(const std::shared_ptr<Object>& receiver, std::string_view list);

}  // namespace fw
