#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A node of a version resource (VS_VERSIONINFO and everything below it). Each node is a length,
// a value length, a type (1: text, 0: binary), a UTF-16 key, the value and child nodes, with the
// value and each child on a 32-bit boundary.
class VersionBlock {
 public:
  // Parses the node at the start of `data`, the data of an RT_VERSION resource. Throws when
  // lengths overrun.
  static VersionBlock Parse(std::span<const std::uint8_t> data);

  const std::u16string& Key() const { return key_; }
  bool IsText() const { return type_ == 1; }
  const std::vector<std::uint8_t>& Value() const { return value_; }
  // A text value without its terminator. Any further zero stays in, so a doubled terminator shows.
  // Throws for binary values and for text without a terminator.
  std::u16string Text() const;
  const std::vector<VersionBlock>& Children() const { return children_; }
  // The first child with this key, or nullptr.
  const VersionBlock* Child(std::u16string_view key) const;

 private:
  std::u16string key_;
  std::uint16_t type_ = 0;
  std::vector<std::uint8_t> value_;
  std::vector<VersionBlock> children_;
};
