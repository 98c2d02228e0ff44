#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QByteArrayView>

#include "framework/Text.h"
#include "framework/Text_p.h"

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
    // As views, with room for every piece, the same.
    const auto views = fw::StringSplitViews(c.text, c.delimiter, 100);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.pieces) << c.name;
  }
}

// The delimiter is looked for several bytes at a time: it must be found at
// every position, also right after a long stretch and next to bytes of
// multi-byte characters.
TEST(StringSplit, FindsTheDelimiterAtEveryPosition) {
  for (size_t before = 0; before <= 70; ++before) {
    for (const std::string filler : {"a", "\xC3\xA9"}) {
      std::string first;
      while (first.size() < before) first += filler;
      const std::string text = first + ";x;" + first;
      const auto pieces = fw::StringSplit(text, ";");
      EXPECT_EQ(pieces, (std::vector<std::string>{first, "x", first})) << before;
    }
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
  };
  // Into one vector, split after split (as a loader does line after line):
  // each time only the pieces of that text.
  std::vector<std::string_view> reused = {"left", "over", "from", "before"};
  for (const auto& c : cases) {
    const auto views = fw::StringSplitViews(c.text, ",", c.maxPieces);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.pieces) << c.name;
    fw::StringSplitViews(c.text, ",", c.maxPieces, reused);
    EXPECT_EQ(std::vector<std::string>(reused.begin(), reused.end()), c.pieces) << c.name;
  }
  const std::string commas(1'000'000, ',');
  EXPECT_EQ(fw::StringSplitViews(commas, ",", 3).size(), 3u);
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

// The count looks at several bytes at a time: every length up to a few words,
// with characters of one to four bytes at every position.
TEST(StringDBCSLen, CountsEveryLengthAndEveryCharacterWidth) {
  const char* characters[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  for (int start = 0; start < 4; ++start) {
    std::string text;
    for (int length = 0; length <= 20; ++length) {
      EXPECT_EQ(fw::StringDBCSLen(text), length) << "start " << start << ": " << text;
      text += characters[(start + length) % 4];
    }
  }
}

// The stream checks UTF-8 itself, fast; it must agree with Qt's validator on
// every sequence of one to three bytes, on four-byte ones around every
// boundary, and in longer text where sequences meet ASCII words.
TEST(IsValidUtf8, AgreesWithQtsValidator) {
  auto agrees = [](std::string_view bytes) {
    return fw::detail::IsValidUtf8(bytes) ==
           QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
  };
  int disagreements = 0;
  for (uint32_t n = 0; n < (1u << 24); ++n) {
    const char three[] = {char(n >> 16), char(n >> 8), char(n)};
    if (!agrees({three + 2, 1}) || !agrees({three + 1, 2}) || !agrees({three, 3})) ++disagreements;
  }
  for (uint32_t lead = 0xEE; lead <= 0xFF; ++lead) {
    for (uint32_t rest = 0; rest < (1u << 16); ++rest) {
      for (uint32_t last : {0x00u, 0x7Fu, 0x80u, 0xBFu, 0xC0u, 0xFFu}) {
        const char four[] = {char(lead), char(rest >> 8), char(rest), char(last)};
        if (!agrees({four, 4})) ++disagreements;
      }
    }
  }
  for (const std::string text : {"Zürich-Straße 12345678 ", "日本語のテキスト", "a😀bcdefgh😀",
                                 "abcdefgh\xC3", "abcdefgh\xE6\x97 ijklmnop", "\xF0\x9F\x98"}) {
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      if (!agrees(std::string_view(text).substr(0, cut))) ++disagreements;
    }
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(StringStrInt64, PlainDecimal) {
  EXPECT_EQ(fw::StringStrInt64(0), "0");
  EXPECT_EQ(fw::StringStrInt64(1001), "1001");
  EXPECT_EQ(fw::StringStrInt64(-2147483648LL), "-2147483648");
  EXPECT_EQ(fw::StringStrInt64(INT64_MIN), "-9223372036854775808");
}

}  // namespace
