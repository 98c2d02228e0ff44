#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Little-endian reads from a byte buffer. Every read is bounds-checked and throws, so a truncated
// or mislaid resource fails its test with a message instead of reading garbage.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  std::uint8_t U8(std::size_t offset) const;
  std::uint16_t U16(std::size_t offset) const;
  std::uint32_t U32(std::size_t offset) const;
  std::int32_t I32(std::size_t offset) const;
  std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) const;
  // Zero-terminated UTF-16 text; `*end` receives the offset just past the terminator.
  std::u16string Utf16z(std::size_t offset, std::size_t* end) const;

 private:
  void Need(std::size_t offset, std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
};
