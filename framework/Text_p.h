#pragma once

// Framework-internal: checks on UTF-8 bytes.

#include <string_view>

namespace fw::detail {

// Whether the bytes are well-formed UTF-8: every sequence as the Unicode
// standard's table of well-formed byte sequences allows (no overlong form, no
// surrogate, nothing above U+10FFFF, nothing cut off). Agrees with Qt's
// validator, which the tests hold it against, but steps over ASCII eight bytes
// at a time: it runs on every line of every file.
bool IsValidUtf8(std::string_view bytes);

}  // namespace fw::detail
