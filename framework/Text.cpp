#include "framework/Text.h"

#include <QString>

#include <charconv>
#include <cstring>

namespace fw {

std::vector<std::string> StringSplit(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  if (delimiter.size() == 1) {
    // The common case (one delimiter character): memchr finds it far faster
    // than a substring search, and counting first spares the regrowth of
    // `pieces` on wide lines.
    const char d = delimiter.front();
    const char* const end = text.data() + text.size();
    auto next = [&](const char* from) {
      if (from == end) return end;
      const void* hit = std::memchr(from, d, static_cast<size_t>(end - from));
      return hit ? static_cast<const char*>(hit) : end;
    };
    size_t count = 1;
    for (const char* p = next(text.data()); p != end; p = next(p + 1)) ++count;
    pieces.reserve(count);
    const char* from = text.data();
    for (;;) {
      const char* at = next(from);
      pieces.emplace_back(from, at);
      if (at == end) return pieces;
      from = at + 1;
    }
  }
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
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
