/*
 * Reads the node tree of a version resource: Parse takes a node's lengths, type, key and value,
 * then parses each child from the rest of the node until the node's own length is used up. Text
 * and Child read values and find children in the tree Parse builds.
 */
#include "VersionBlock.h"

#include <stdexcept>

#include "ByteReader.h"

namespace {

std::size_t AlignTo4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

}  // namespace

VersionBlock VersionBlock::Parse(std::span<const std::uint8_t> data) {
  const ByteReader reader(data);
  const std::size_t length = reader.U16(0);
  const std::size_t valueLength = reader.U16(2);
  if (length < 6 || length > data.size()) {
    throw std::runtime_error("version node length " + std::to_string(length) + " out of range");
  }
  VersionBlock block;
  block.type_ = reader.U16(4);
  std::size_t offset = 0;
  block.key_ = reader.Utf16z(6, &offset);
  // For the root, the key VS_VERSION_INFO is 16 units with its terminator and ends at 6 + 32 = 38,
  // so the value starts at 40.
  offset = AlignTo4(offset);
  // Text values count UTF-16 units, binary ones bytes.
  const std::size_t valueBytes = block.IsText() ? 2 * valueLength : valueLength;
  if (valueBytes > 0) {
    const auto value = reader.Bytes(offset, valueBytes);
    block.value_.assign(value.begin(), value.end());
    offset = AlignTo4(offset + valueBytes);
  }
  // Each child parse rejects a length under 6 or past the rest of the span, so offset always
  // advances and stays inside this node.
  while (offset < length) {
    block.children_.push_back(Parse(data.subspan(offset, length - offset)));
    offset = AlignTo4(offset + ByteReader(data).U16(offset));
  }
  return block;
}

std::u16string VersionBlock::Text() const {
  if (!IsText()) throw std::logic_error("value is binary");
  std::u16string text;
  for (std::size_t i = 0; i + 1 < value_.size(); i += 2) {
    text.push_back(static_cast<char16_t>(value_[i] | value_[i + 1] << 8));
  }
  if (text.empty() || text.back() != u'\0') throw std::runtime_error("text value not terminated");
  text.pop_back();
  return text;
}

const VersionBlock* VersionBlock::Child(std::u16string_view key) const {
  for (const VersionBlock& child : children_) {
    if (child.key_ == key) return &child;
  }
  return nullptr;
}
