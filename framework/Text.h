#pragma once

#include <cstddef>
#include <cstdint>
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

// Length in code points.
int64_t StringDBCSLen(std::string_view text);

// The last `count` code points (the whole text when it is shorter).
std::string StringDBCSRight(std::string_view text, int64_t count);

// The one-character text of a code point.
std::string StringDBCSChr(uint32_t code);

// Plain decimal text: no grouping, no leading zeros.
std::string StringStrInt64(int64_t value);

// 0 when the texts are equal, otherwise negative or positive like strcmp.
// Compares code point by code point, heeding letter case.
int RuntimeStringCompare(std::string_view a, std::string_view b);

}  // namespace fw
