#pragma once

// Framework-internal: checking and decoding UTF-8 bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw::detail {

// Whether the bytes are well-formed UTF-8: every sequence as the Unicode
// standard's table of well-formed byte sequences allows (no overlong form, no
// surrogate, nothing above U+10FFFF, nothing cut off). Agrees with Qt's
// validator, which the tests hold it against, but steps over ASCII eight bytes
// at a time: it runs on every line of every file.
bool IsValidUtf8(std::string_view bytes);

// The text Qt's UTF-8 decoder makes of `bytes`, as UTF-8: each byte that is
// not part of a valid sequence reads as U+FFFD, three bytes. Nothing when that
// text would be longer than `maxBytes`, which is known before it is allocated.
// Decoded about `pieceBytes` (more than 0) at a time, twice, the first time
// only to measure: no UTF-16 copy of the whole text is made, and the result is
// allocated once, with room for `spareBytes` more.
inline constexpr size_t kDecodePieceBytes = 64 * 1024;
std::optional<std::string> DecodedUtf8(std::string_view bytes, size_t maxBytes,
                                       size_t spareBytes = 0,
                                       size_t pieceBytes = kDecodePieceBytes);

}  // namespace fw::detail
