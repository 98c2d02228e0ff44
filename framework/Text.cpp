#include "framework/Text.h"
#include "framework/Text_p.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace fw {

namespace {

// Where the next `c` at or after `from` lies, or text.size(). Most fields are
// a few bytes long: the first bytes are looked at eight at a time here, and
// only a longer stretch is left to memchr, whose call costs more than that.
size_t Find(std::string_view text, char c, size_t from) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t pattern = kOnes * static_cast<uint8_t>(c);
  const size_t size = text.size();
  const size_t inline_end = std::min(size, from + 32);
  for (; from + 8 <= inline_end; from += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    const uint64_t x = word ^ pattern;  // zero bytes where c is
    const uint64_t found = (x - kOnes) & ~x & kHighs;
    if (found) return from + static_cast<size_t>(std::countr_zero(found)) / 8;
  }
  if (size - from < 8) {
    for (; from < size; ++from) {
      if (text[from] == c) return from;
    }
    return size;
  }
  const void* hit = std::memchr(text.data() + from, c, size - from);
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : size;
}

// Where the next delimiter at or after `from` starts, or text.size().
size_t NextDelimiter(std::string_view text, std::string_view delimiter, size_t from) {
  if (from >= text.size()) return text.size();
  if (delimiter.size() == 1) return Find(text, delimiter.front(), from);
  const size_t at = text.find(delimiter, from);
  return at == std::string_view::npos ? text.size() : at;
}

}  // namespace

std::vector<std::string_view> StringSplitViews(std::string_view text, std::string_view delimiter,
                                               size_t maxPieces) {
  std::vector<std::string_view> pieces;
  StringSplitViews(text, delimiter, maxPieces, pieces);
  return pieces;
}

void StringSplitViews(std::string_view text, std::string_view delimiter, size_t maxPieces,
                      std::vector<std::string_view>& pieces) {
  pieces.clear();
  if (maxPieces == 0) return;
  if (delimiter.empty()) {
    pieces.push_back(text);
    return;
  }
  // Room for as many pieces as the text can have, up to the caller's limit
  // (a line's columns), so a wide line does not regrow the result; beyond
  // 65536 pieces it grows as it goes.
  pieces.reserve(std::min({maxPieces, text.size() + 1, size_t{1} << 16}));
  size_t from = 0;
  for (;;) {
    const size_t at = NextDelimiter(text, delimiter, from);
    pieces.push_back(text.substr(from, at - from));
    if (at == text.size() || pieces.size() == maxPieces) return;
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

namespace detail {

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  while (p != end) {
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const uint64_t high = word & 0x8080808080808080ull;
      // Straight to the first byte that is not ASCII, if the word has one.
      if (high == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(high) / 8;
    }
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    // The second byte's range depends on the lead byte; the others are
    // plain continuation bytes.
    unsigned char low = 0x80, high = 0xBF;
    ptrdiff_t length;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong form
      if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // no overlong form
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    if (end - p < length || p[1] < low || p[1] > high) return false;
    for (ptrdiff_t i = 2; i < length; ++i) {
      if (!continuation(p[i])) return false;
    }
    p += length;
  }
  return true;
}

}  // namespace detail

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the piece of `bytes` from `from` ends: `pieceBytes` on, or up to three
// bytes further at the first place no sequence can cross: before a byte that
// is not a continuation byte (a sequence goes on with those only), or after
// three continuation bytes in a row (a sequence has at most three). Qt's
// decoder then reads each piece as it reads the same bytes within the whole:
// where a sequence breaks off it gives U+FFFD for the lead byte and goes on
// at the next byte, and a piece that ends inside a sequence gives U+FFFD for
// each of that sequence's bytes, as the byte after the cut makes it do within
// the whole. The tests hold the pieces against the whole.
size_t PieceEnd(std::string_view bytes, size_t from, size_t pieceBytes) {
  size_t to = std::min(bytes.size(), from + pieceBytes);
  while (to < bytes.size() && IsContinuation(bytes[to]) &&
         !(to >= 3 && IsContinuation(bytes[to - 1]) && IsContinuation(bytes[to - 2]) &&
           IsContinuation(bytes[to - 3]))) {
    ++to;
  }
  return to;
}

}  // namespace

namespace detail {

std::optional<std::string> DecodedUtf8(std::string_view bytes, size_t maxBytes, size_t spareBytes,
                                       size_t pieceBytes) {
  // Stateless: a sequence cut off at the end becomes U+FFFD instead of waiting
  // for bytes that never come. A U+FEFF is text wherever it stands.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  std::vector<QChar> utf16(
      static_cast<size_t>(decoder.requiredSpace(static_cast<qsizetype>(pieceBytes + 3))));
  std::vector<char> utf8(
      static_cast<size_t>(encoder.requiredSpace(static_cast<qsizetype>(utf16.size()))));
  // Hands each piece's text to `use` while it returns true.
  auto eachPiece = [&](auto use) {
    for (size_t from = 0; from < bytes.size();) {
      const size_t to = PieceEnd(bytes, from, pieceBytes);
      const QChar* end = decoder.appendToBuffer(
          utf16.data(), QByteArrayView(bytes.data() + from, static_cast<qsizetype>(to - from)));
      const char* textEnd = encoder.appendToBuffer(utf8.data(), QStringView(utf16.data(), end));
      if (!use(std::string_view(utf8.data(), static_cast<size_t>(textEnd - utf8.data())))) {
        return false;
      }
      from = to;
    }
    return true;
  };
  size_t size = 0;
  if (!eachPiece([&](std::string_view text) { return (size += text.size()) <= maxBytes; })) {
    return std::nullopt;
  }
  std::string text;
  text.reserve(size + spareBytes);
  eachPiece([&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  return text;
}

}  // namespace detail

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
