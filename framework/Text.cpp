#include "framework/Text.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fw {

namespace {

// Where the next delimiter at or after `from` starts, or text.size().
size_t NextDelimiter(std::string_view text, std::string_view delimiter, size_t from) {
  if (delimiter.size() == 1) {
    // The common case, one character: memchr is far faster than a search.
    if (from >= text.size()) return text.size();
    const void* hit = std::memchr(text.data() + from, delimiter.front(), text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
  }
  const size_t at = text.find(delimiter, from);
  return at == std::string_view::npos ? text.size() : at;
}

}  // namespace

std::vector<std::string_view> StringSplitViews(std::string_view text, std::string_view delimiter,
                                               size_t maxPieces) {
  std::vector<std::string_view> pieces;
  if (maxPieces == 0) return pieces;
  if (delimiter.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  // Room for as many pieces as the text can have, up to the caller's limit
  // (a line's columns), so a wide line does not regrow the result; beyond
  // 65536 pieces it grows as it goes.
  pieces.reserve(std::min({maxPieces, text.size() + 1, size_t{1} << 16}));
  size_t from = 0;
  for (;;) {
    const size_t at = NextDelimiter(text, delimiter, from);
    pieces.push_back(text.substr(from, at - from));
    if (at == text.size() || pieces.size() == maxPieces) return pieces;
    from = at + delimiter.size();
  }
}

std::vector<std::string> StringSplit(std::string_view text, std::string_view delimiter) {
  const auto views = StringSplitViews(text, delimiter, std::numeric_limits<size_t>::max());
  return std::vector<std::string>(views.begin(), views.end());
}

namespace {
// Continuation bytes are 10xxxxxx; every other byte starts a code point. Text
// reaching here came through Qt's decoder, so it is valid UTF-8.
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

namespace {
// How many bytes of the word are continuation bytes (10xxxxxx).
int64_t Continuations(uint64_t word) {
  const uint64_t marked = word & ~(word << 1) & 0x8080808080808080ull;
  // One bit per marked byte, summed into the top byte.
  return static_cast<int64_t>(((marked >> 7) * 0x0101010101010101ull) >> 56);
}
}  // namespace

int64_t StringDBCSLen(std::string_view text) {
  // Every byte but a continuation byte starts a code point. The bytes are
  // looked at eight at a time, and a short text (most fields are) in at most
  // two loads whose overlap is shifted out: the loader measures every field of
  // every line.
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
    for (; size - at > 8; at += 8) continuations += Continuations(load(at, uint64_t{}));
    // The last eight bytes, less those counted already.
    const uint64_t last = load(size - 8, uint64_t{}) >> (8 * (8 - (size - at)));
    return count - continuations - Continuations(last);
  }
  if (size >= 4) {
    const uint64_t last = load(size - 4, uint32_t{}) >> (8 * (8 - size));
    return count - Continuations(load(0, uint32_t{}) | last << 32);
  }
  if (size == 0) return 0;
  // One to three bytes: the first, the middle and the last, each byte once.
  const uint64_t bytes = static_cast<uint8_t>(p[0]) | uint64_t{static_cast<uint8_t>(p[size / 2])} << 8 |
                         uint64_t{static_cast<uint8_t>(p[size - 1])} << 16;
  return count - Continuations(bytes & ((uint64_t{1} << (8 * size)) - 1));
}

std::string StringDBCSRight(std::string_view text, int64_t count) {
  if (count <= 0) return {};
  size_t at = text.size();
  while (at > 0 && count > 0) {
    --at;
    if (IsLeadByte(text[at])) --count;
  }
  return std::string(text.substr(at));
}

std::string StringDBCSChr(uint32_t code) {
  const char32_t c = code;
  return QString::fromUcs4(&c, 1).toStdString();
}

std::string StringStrInt64(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

int RuntimeStringCompare(std::string_view a, std::string_view b) {
  // Byte order of UTF-8 is code point order.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace fw
