#include <gtest/gtest.h>

#include "framework/Text.h"

namespace {

struct SplitCase {
  const char* name;
  const char* text;
  const char* delimiter;
  std::vector<std::string> pieces;
};

TEST(StringSplit, KeepsEmptyPiecesAndGivesOnePieceWithoutDelimiter) {
  const SplitCase cases[] = {
      {"empty-text", "", ",", {""}},
      {"no-delimiter", "abc", ",", {"abc"}},
      {"two-in-a-row", "a,,b", ",", {"a", "", "b"}},
      {"leading-and-trailing", ",a,", ",", {"", "a", ""}},
      {"only-delimiter", ";", ";", {"", ""}},
      {"quotes-are-plain", "\"a,b\"", ",", {"\"a", "b\""}},
      {"tab", "x\ty", "\t", {"x", "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::StringSplit(c.text, c.delimiter), c.pieces) << c.name;
  }
}

TEST(StringDBCS, CountsCodePointsNotBytes) {
  EXPECT_EQ(fw::StringDBCSLen("Zürich"), 6);
  EXPECT_EQ(fw::StringDBCSLen("日本語"), 3);
  EXPECT_EQ(fw::StringDBCSLen("😀"), 1);
  EXPECT_EQ(fw::StringDBCSRight("0000日本", 4), "00日本");
  EXPECT_EQ(fw::StringDBCSRight("ab", 4), "ab");
  EXPECT_EQ(fw::StringDBCSChr(9), "\t");
  EXPECT_EQ(fw::StringDBCSChr(0xE9), "é");
}

TEST(StringStrInt64, PlainDecimal) {
  EXPECT_EQ(fw::StringStrInt64(0), "0");
  EXPECT_EQ(fw::StringStrInt64(1001), "1001");
  EXPECT_EQ(fw::StringStrInt64(-2147483648LL), "-2147483648");
  EXPECT_EQ(fw::StringStrInt64(INT64_MIN), "-9223372036854775808");
}

}  // namespace
