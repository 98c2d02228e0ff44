/*
 * Decodes a layout list (records of a name, a space, and a little-endian value whose width follows
 * the type the class declares for that name) into entries, then applies them to an object.
 * ReadLayoutList must find each name's property before it can tell how many bytes the value takes.
 * A record that names no property or runs past the end aborts the whole read with
 * UnsupportedFormatException. RuntimeMassPropertySetter calls no setter until the read has
 * finished.
 */
#include "framework/LayoutList.h"

#include <cstring>

#include "framework/Runtime.h"

namespace fw {

namespace {

// The lists spell two names otherwise than the classes declare them.
std::string_view DeclaredName(std::string_view listed) {
  if (listed == "MacProcID") return "MacProcId";
  if (listed == "Multiline") return "MultiLine";
  return listed;
}

uint64_t ReadLittleEndian(std::string_view list, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // The cast through uint8_t keeps a byte above 0x7F from sign-extending into higher bits; bytes
    // 0x58 0x02 give 0x258, which is 600.
    value |= static_cast<uint64_t>(static_cast<uint8_t>(list[at + i])) << (8 * i);
  }
  return value;
}

[[noreturn]] void Malformed(const ClassInfo& cls, std::string_view what, size_t offset) {
  throw UnsupportedFormatException("layout list for class " + cls.name + ": " +
                                   std::string(what) + " (record at byte offset " +
                                   std::to_string(offset) + ")");
}

}  // namespace

std::vector<LayoutEntry> ReadLayoutList(const ClassInfo& cls, std::string_view list) {
  std::vector<LayoutEntry> entries;
  size_t at = 0;
  while (at < list.size()) {
    LayoutEntry entry;
    entry.offset = at;
    // The first space after `at` ends the name, so a listed name cannot contain one.
    const size_t space = list.find(' ', at);
    if (space == std::string_view::npos) {
      Malformed(cls, "the list ends inside the name \"" + std::string(list.substr(at)) + "\"",
                entry.offset);
    }
    entry.name = std::string(list.substr(at, space - at));
    // The lookup uses the declared spelling, while entry.name keeps the list's spelling for
    // messages.
    entry.property = cls.FindProperty(DeclaredName(entry.name));
    if (!entry.property) {
      Malformed(cls, "no property named \"" + entry.name + "\" is declared", entry.offset);
    }
    at = space + 1;
    const PropertyType type = entry.property->type;
    const size_t width = layout::ValueWidth(type);
    // Here `at` is at most list.size(), so the subtraction cannot wrap, while at + width could.
    if (list.size() - at < width) {
      Malformed(cls, "the list ends inside the value of property \"" + entry.name + "\"",
                entry.offset);
    }
    const uint64_t raw = ReadLittleEndian(list, at, width);
    at += width;
    switch (type) {
      case PropertyType::Boolean:
        entry.value = raw != 0;
        break;
      case PropertyType::Integer:
      case PropertyType::Enum:
        entry.value = static_cast<int64_t>(raw);
        break;
      case PropertyType::FontUnit:
        entry.value = static_cast<int64_t>(raw);
        break;
      case PropertyType::Single: {
        const auto bits = static_cast<uint32_t>(raw);
        float single;
        std::memcpy(&single, &bits, sizeof single);
        entry.value = single;
        break;
      }
      case PropertyType::Color:
        entry.value = static_cast<uint32_t>(raw);
        break;
      case PropertyType::String: {
        // `raw` is the 4-byte text length; it is compared the same way, so a huge length cannot
        // overflow.
        if (list.size() - at < raw) {
          Malformed(cls, "the list ends inside the text of property \"" + entry.name + "\"",
                    entry.offset);
        }
        entry.value = std::string(list.substr(at, raw));
        at += raw;
        break;
      }
    }
    entry.end = at;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void RuntimeMassPropertySetter(const std::shared_ptr<Object>& receiver, std::string_view list) {
  Object& object = Require(receiver, "the object receiving a layout list");
  // Setters run in list order, so a property listed twice ends with its later value.
  for (const LayoutEntry& entry : ReadLayoutList(object.Class(), list)) {
    entry.property->set(object, entry.value);
  }
}

}  // namespace fw
