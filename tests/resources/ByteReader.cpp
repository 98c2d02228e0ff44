/*
 * Little-endian readers over a borrowed byte span. Every access passes through Need first, either
 * directly or through U16, so a read past the end throws std::out_of_range with the offset, the
 * count and the buffer size.
 */
#include "ByteReader.h"

#include <stdexcept>

void ByteReader::Need(std::size_t offset, std::size_t count) const {
  // offset is checked first, so the following size - offset cannot underflow, and this form also
  // avoids overflowing offset + count.
  if (offset > bytes_.size() || count > bytes_.size() - offset) {
    throw std::out_of_range("read of " + std::to_string(count) + " bytes at " +
                            std::to_string(offset) + " past the end (" +
                            std::to_string(bytes_.size()) + " bytes)");
  }
}

std::uint8_t ByteReader::U8(std::size_t offset) const {
  Need(offset, 1);
  return bytes_[offset];
}

std::uint16_t ByteReader::U16(std::size_t offset) const {
  Need(offset, 2);
  // The low byte comes first, so the bytes 0x34, 0x12 give 0x1234.
  return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
}

std::uint32_t ByteReader::U32(std::size_t offset) const {
  // The two halves are bounds-checked separately.
  return U16(offset) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
}

std::int32_t ByteReader::I32(std::size_t offset) const {
  return static_cast<std::int32_t>(U32(offset));
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t offset, std::size_t count) const {
  Need(offset, count);
  return bytes_.subspan(offset, count);
}

std::u16string ByteReader::Utf16z(std::size_t offset, std::size_t* end) const {
  std::u16string text;
  // If no zero unit appears before the end of the buffer, U16 throws instead of returning
  // unterminated text.
  for (char16_t unit = U16(offset); unit != 0; unit = U16(offset)) {
    text.push_back(unit);
    offset += 2;
  }
  *end = offset + 2;
  return text;
}
