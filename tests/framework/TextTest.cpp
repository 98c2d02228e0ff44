#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Taking the text over, with room for every piece, gives the same.
    EXPECT_EQ(fw::StringSplit(std::string(c.text), c.delimiter, 100), c.pieces) << c.name;
  }
}

// A line is never split into more pieces than can be used: a line of 50 MB of
// commas once became 50 million strings.
TEST(StringSplit, GivesNoMoreThanTheFirstPiecesAskedFor) {
  const struct {
    const char* name;
    std::string text;
    size_t maxPieces;
    std::vector<std::string> pieces;
  } cases[] = {
      {"fewer-than-the-limit", "a,b", 5, {"a", "b"}},
      {"exactly-the-limit", "a,b,c", 3, {"a", "b", "c"}},
      {"cut-after-the-limit", "a,b,c,d", 2, {"a", "b"}},
      {"empty-pieces-count", ",,,,", 3, {"", "", ""}},
      {"one-piece", "abc,def", 1, {"abc"}},
      {"none", "abc", 0, {}},
      {"long-last-piece", "a," + std::string(100, 'z'), 2, {"a", std::string(100, 'z')}},
      {"long-piece-not-last", std::string(100, 'z') + ",a", 1, {std::string(100, 'z')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::StringSplit(std::string(c.text), ",", c.maxPieces), c.pieces) << c.name;
  }
  const std::string commas(1'000'000, ',');
  EXPECT_EQ(fw::StringSplit(std::string(commas), ",", 3).size(), 3u);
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
