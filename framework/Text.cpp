#include "framework/Text.h"

#include <QString>

#include <charconv>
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

// How many pieces the split gives, counting no further than `maxPieces`.
size_t CountPieces(std::string_view text, std::string_view delimiter, size_t maxPieces) {
  size_t count = 1;
  for (size_t at = NextDelimiter(text, delimiter, 0); at != text.size() && count < maxPieces;
       at = NextDelimiter(text, delimiter, at + delimiter.size())) {
    ++count;
  }
  return count;
}

// The first `count` pieces of `all`. When `owner` holds the text that `all`
// views and the final piece is most of it (a line without delimiters is all of
// it), the owner's text is taken over for that piece instead of copied.
std::vector<std::string> Split(std::string_view all, std::string_view delimiter, size_t count,
                               std::string* owner) {
  std::vector<std::string> pieces;
  // Sized once: a wide line must not regrow the result piece by piece.
  pieces.reserve(count);
  size_t from = 0;
  while (pieces.size() < count) {
    const size_t at = NextDelimiter(all, delimiter, from);
    if (owner && at == all.size() && 2 * (at - from) >= all.size()) {
      owner->erase(0, from);
      pieces.push_back(std::move(*owner));
      break;
    }
    pieces.emplace_back(all.substr(from, at - from));
    from = at + delimiter.size();
  }
  return pieces;
}

}  // namespace

std::vector<std::string> StringSplit(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return {std::string(text)};
  const size_t all = std::numeric_limits<size_t>::max();
  return Split(text, delimiter, CountPieces(text, delimiter, all), nullptr);
}

std::vector<std::string> StringSplit(std::string&& text, std::string_view delimiter,
                                     size_t maxPieces) {
  if (maxPieces == 0) return {};
  if (delimiter.empty()) {
    std::vector<std::string> whole;
    whole.push_back(std::move(text));
    return whole;
  }
  return Split(text, delimiter, CountPieces(text, delimiter, maxPieces), &text);
}

namespace {
// Continuation bytes are 10xxxxxx; every other byte starts a code point. Text
// reaching here came through Qt's decoder, so it is valid UTF-8.
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

int64_t StringDBCSLen(std::string_view text) {
  int64_t count = 0;
  for (char c : text) count += IsLeadByte(c) ? 1 : 0;
  return count;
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
