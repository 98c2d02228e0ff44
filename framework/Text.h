#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Text operations on UTF-8 std::string. Lengths and positions count code points,
// not bytes:  fw::StringDBCSLen("Zürich") == 6.
namespace fw {

// Pieces between occurrences of `delimiter`, empty pieces kept. A text without
// the delimiter (the empty text included) gives one piece, the text itself.
std::vector<std::string> StringSplit(std::string_view text, std::string_view delimiter);

// The same pieces as views into the text, which must outlive them, and no
// more than the first `maxPieces`: a line is split into no more pieces than
// can be used, and none of them is copied. The text after them is not looked at.
std::vector<std::string_view> StringSplitViews(std::string_view text, std::string_view delimiter,
                                               size_t maxPieces);
// The same into `pieces`, which keeps its room: lines split one after the
// other need no allocation each.
void StringSplitViews(std::string_view text, std::string_view delimiter, size_t maxPieces,
                      std::vector<std::string_view>& pieces);

// Length in code points.
inline int64_t StringDBCSLen(std::string_view text);

// The last `count` code points (the whole text when it is shorter).
std::string StringDBCSRight(std::string_view text, int64_t count);

// The one-character text of a code point.
std::string StringDBCSChr(uint32_t code);

// Plain decimal text: no grouping, no leading zeros.
std::string StringStrInt64(int64_t value);

// 0 when the texts are equal, otherwise negative or positive like strcmp.
// Compares code point by code point, heeding letter case.
int RuntimeStringCompare(std::string_view a, std::string_view b);

namespace detail {
// How many bytes of the word are continuation bytes (10xxxxxx).
inline int64_t Continuations(uint64_t word) {
  const uint64_t marked = word & ~(word << 1) & 0x8080808080808080ull;
  // One bit per marked byte, summed into the top byte.
  return static_cast<int64_t>(((marked >> 7) * 0x0101010101010101ull) >> 56);
}
}  // namespace detail

// Every byte but a continuation byte starts a code point. The bytes are looked
// at eight at a time, and a short text (most fields are) in at most two loads
// whose overlap is shifted out; inline, since the loader measures every field
// of every line.
inline int64_t StringDBCSLen(std::string_view text) {
  const char* p = text.data();
  const size_t size = text.size();
  const auto count = static_cast<int64_t>(size);
  auto load = [p](size_t at, auto word) {
    std::memcpy(&word, p + at, sizeof word);
    return static_cast<uint64_t>(word);
  };
  if (size >= 8) {
    int64_t continuations = 0;
    size_t at = 0;
    for (; size - at > 8; at += 8) continuations += detail::Continuations(load(at, uint64_t{}));
    // The last eight bytes, less those counted already.
    const uint64_t last = load(size - 8, uint64_t{}) >> (8 * (8 - (size - at)));
    return count - continuations - detail::Continuations(last);
  }
  if (size >= 4) {
    const uint64_t last = load(size - 4, uint32_t{}) >> (8 * (8 - size));
    return count - detail::Continuations(load(0, uint32_t{}) | last << 32);
  }
  if (size == 0) return 0;
  // One to three bytes: the first, the middle and the last, each byte once.
  const uint64_t bytes = static_cast<uint8_t>(p[0]) |
                         uint64_t{static_cast<uint8_t>(p[size / 2])} << 8 |
                         uint64_t{static_cast<uint8_t>(p[size - 1])} << 16;
  return count - detail::Continuations(bytes & ((uint64_t{1} << (8 * size)) - 1));
}

}  // namespace fw
