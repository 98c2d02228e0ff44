#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "framework/RuntimeException.h"
#include "framework/TextInputStream.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

using namespace std::string_literals;
using Rows = std::vector<std::vector<std::string>>;
using testing_support::PlatformGuard;
using testing_support::TempDir;

const std::string kMessage = "Not a valid CSV file.";

struct Shown {
  std::vector<std::string> headings;
  Rows rows;
  std::string widths;
  std::string title;
  std::vector<std::string> messages;
};

Shown WhatTheWindowShows(PlatformGuard& platform) {
  auto list = Window1::Instance()->Listbox1();
  Shown shown;
  for (int64_t c = 0; c < list->ColumnCount(); ++c) shown.headings.push_back(list->Heading(c));
  for (int64_t r = 0; r < list->RowCount(); ++r) {
    shown.rows.emplace_back();
    for (int64_t c = 0; c < list->ColumnCount(); ++c) shown.rows.back().push_back(list->Cell(r, c));
  }
  shown.widths = list->ColumnWidths();
  shown.title = Window1::Instance()->Title();
  shown.messages = platform->messages;
  return shown;
}

// Loads the file the way every caller does: empty the list, then the loader.
void Load(const std::filesystem::path& path) {
  Window1::Instance()->Listbox1()->DeleteAllRows();
  App().ProcessFile(std::make_shared<fw::FolderItem>(path.string()));
}

struct LoaderCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> headings;  // after "Line"
  Rows rows;                          // after each row's line number
  std::string widths;
  bool message = false;
};

std::vector<LoaderCase> LoaderCases() {
  const std::string f40(40, 'x'), f41(41, 'y'), f100(100, 'z');
  return {
      {"two-columns", "Name;Age\nAlice;30\n", {"Name", "Age"}, {{"Alice", "30"}}, "40,45,36"},
      {"tab-before-semicolon-and-comma", "a\tb;c,d\nx\ty;z\n", {"a", "b;c,d"},
       {{"x", "y;z"}}, "40,18,54"},
      {"semicolon-before-comma", "a;b,c\n1;2,3\n", {"a", "b,c"}, {{"1", "2,3"}}, "40,18,36"},
      {"no-delimiter-in-heading-splits-data-at-comma", "Name\nAlice\nBob,Smith\nCarol\n",
       {"Name"}, {{"Alice"}, {"Bob"}}, "40,45", true},
      {"semicolon-alone", ";\n", {"", ""}, {{"", ""}}, "40,9,9"},
      {"heading-only", "Name;Age", {"Name", "Age"}, {{"", ""}}, "40,45,36"},
      {"empty-file", "", {""}, {{""}}, "40,9"},
      {"empty-line-between", "A;B\n1;2\n\n3;4\n", {"A", "B"},
       {{"1", "2"}, {"", ""}, {"3", "4"}}, "40,18,18"},
      {"short-line-leaves-cells-empty", "A;B;C\nxxxxxxxxxx\n", {"A", "B", "C"},
       {{"xxxxxxxxxx", "", ""}}, "40,90,18,18"},
      {"one-field-too-many-ends-the-load", "A;B\n1;2\n3;4;55555\n6;7\n", {"A", "B"},
       {{"1", "2"}, {"3", "4"}}, "40,18,18", true},
      {"field-beyond-heading-on-first-line", "A;B\nwide-field;x;y\n", {"A", "B"},
       {{"wide-field", "x"}}, "40,90,18", true},
      {"empty-fields-keep-positions", "A;B;C\n;;zzz\n", {"A", "B", "C"}, {{"", "", "zzz"}},
       "40,18,18,27"},
      {"widths-40-41-100", "A;B;C\n" + f40 + ";" + f41 + ";" + f100 + "\n", {"A", "B", "C"},
       {{f40, f41, f100}}, "40,360,287,700"},
      {"heading-of-ten-characters", "abcdefghij;B\nx;y\n", {"abcdefghij", "B"}, {{"x", "y"}},
       "40,99,18"},
      {"strictly-greater-only", "AB;C\nxy;zz\n", {"AB", "C"}, {{"xy", "zz"}}, "40,27,18"},
      {"quotes-are-plain-characters", "\"a;b\";c\n\"x;y\";z\n", {"\"a", "b\"", "c"},
       {{"\"x", "y\"", "z"}}, "40,27,27,18"},
      {"widths-count-code-points", "Straße;日本\nÄÖÜ;😀😀😀😀😀\n", {"Straße", "日本"},
       {{"ÄÖÜ", "😀😀😀😀😀"}}, "40,63,45"},
      {"crlf", "A;B\r\n1;2\r\n3;4\r\n", {"A", "B"}, {{"1", "2"}, {"3", "4"}}, "40,18,18"},
      {"lone-cr", "A;B\r1;2\r3;4", {"A", "B"}, {{"1", "2"}, {"3", "4"}}, "40,18,18"},
      {"bom-dropped", "\xEF\xBB\xBFNameX;B\n1;2\n", {"NameX", "B"}, {{"1", "2"}},
       "40,54,18"},
      {"invalid-utf8-becomes-replacement", "A;B\n\xFF;x\xC3\n", {"A", "B"},
       {{"\xEF\xBF\xBD", "x\xEF\xBF\xBD"}}, "40,18,18"},
      {"nul-bytes-are-characters", "A;B\n1\0\0;2\n"s, {"A", "B"}, {{"1\0\0"s, "2"}},
       "40,27,18"},
      {"a-million-delimiters-in-a-data-line", "A;B\n" + std::string(1'000'000, ';') + "\n",
       {"A", "B"}, {{"", ""}}, "40,18,18", true},
  };
}

TEST(ProcessFile, FillsHeadingsRowsWidthsAndTitle) {
  TempDir dir;
  for (const auto& c : LoaderCases()) {
    PlatformGuard platform;
    const auto path = dir.Write(c.name + ".csv", c.bytes);
    Load(path);
    const Shown shown = WhatTheWindowShows(platform);
    std::vector<std::string> headings{"Line"};
    headings.insert(headings.end(), c.headings.begin(), c.headings.end());
    EXPECT_EQ(shown.headings, headings) << c.name;
    Rows rows;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      rows.push_back({"000" + std::to_string(r + 1)});
      rows.back().insert(rows.back().end(), c.rows[r].begin(), c.rows[r].end());
    }
    EXPECT_EQ(shown.rows, rows) << c.name;
    EXPECT_EQ(shown.widths, c.widths) << c.name;
    EXPECT_EQ(shown.title, c.name + ".csv") << c.name;
    EXPECT_EQ(shown.messages,
              c.message ? std::vector<std::string>{kMessage} : std::vector<std::string>{})
        << c.name;
  }
}

std::string Lines(int dataLines) {
  std::string bytes = "N;V\n";
  for (int i = 1; i <= dataLines; ++i) bytes += std::to_string(i) + ";v\n";
  return bytes;
}

TEST(ProcessFile, ShowsAtMost1001DataLines) {
  TempDir dir;
  struct Case {
    std::string name;
    int dataLines;
    int shown;
  } cases[] = {{"1000", 1000, 1000}, {"1001", 1001, 1001}, {"1002", 1002, 1001},
               {"5000", 5000, 1001}};
  for (const auto& c : cases) {
    PlatformGuard platform;
    Load(dir.Write(c.name + ".csv", Lines(c.dataLines)));
    auto list = Window1::Instance()->Listbox1();
    ASSERT_EQ(list->RowCount(), c.shown) << c.name;
    EXPECT_EQ(list->Cell(0, 0), "0001") << c.name;
    EXPECT_EQ(list->Cell(c.shown - 1, 0), std::to_string(c.shown)) << c.name;
    EXPECT_EQ(list->Cell(c.shown - 1, 1), std::to_string(c.shown)) << c.name;
    EXPECT_EQ(list->ColumnWidths(), "40,36,18") << c.name;
    EXPECT_TRUE(platform->messages.empty()) << c.name;
    // The view knows every row right after the load.
    EXPECT_EQ(fw::detail::ModelOf(*list).rowCount(), c.shown) << c.name;
  }
}

TEST(ProcessFile, ReadsNoLineAfterThe1001st) {
  // A line that does not fit shows whether the loader read it: as line 1001 it
  // ends the load with the message, any later it is never read.
  TempDir dir;
  const std::string misfit = "a;b;c;d;e\n";
  const struct {
    std::string name;
    std::string bytes;
    bool message;
  } cases[] = {
      {"misfit-as-line-1001", Lines(1000) + misfit, true},
      {"misfit-as-line-1002", Lines(1001) + misfit, false},
      {"misfit-far-after", Lines(1500) + misfit, false},
  };
  for (const auto& c : cases) {
    PlatformGuard platform;
    Load(dir.Write(c.name + ".csv", c.bytes));
    auto list = Window1::Instance()->Listbox1();
    ASSERT_EQ(list->RowCount(), 1001) << c.name;
    EXPECT_EQ(list->Cell(1000, 0), "1001") << c.name;
    EXPECT_EQ(list->Cell(1000, 1), c.message ? "a" : "1001") << c.name;
    EXPECT_EQ(list->ColumnWidths(), "40,36,18") << c.name;
    EXPECT_EQ(Window1::Instance()->Title(), c.name + ".csv") << c.name;
    EXPECT_EQ(platform->messages,
              c.message ? std::vector<std::string>{kMessage} : std::vector<std::string>{})
        << c.name;
  }
}

// Files that cannot be opened, or whose first line fails, take the rows and
// leave the last file's columns, headings, widths and title as they were.
TEST(ProcessFile, FileThatCannotBeReadLeavesColumnsHeadingsWidthsAndTitle) {
  TempDir dir;
  PlatformGuard platform;
  Load(dir.Write("first.csv", "Name;Age\nAlice;30\n"));
  const auto fifo = dir.path() / "pipe.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A first line of zeros past the longest line that can be read.
  const auto longFirst = dir.Write("long-first-line.csv", "");
  std::filesystem::resize_file(longFirst, fw::TextInputStream::kMaxLineBytes + 1);
  const std::filesystem::path unopenable[] = {dir.path() / "missing.csv", dir.path(), fifo,
                                              "/dev/zero", longFirst};
  for (const auto& path : unopenable) {
    EXPECT_THROW(Load(path), fw::IOException) << path;
    const Shown shown = WhatTheWindowShows(platform);
    EXPECT_EQ(shown.headings, (std::vector<std::string>{"Line", "Name", "Age"})) << path;
    EXPECT_TRUE(shown.rows.empty()) << path;
    EXPECT_EQ(shown.widths, "40,45,36") << path;
    EXPECT_EQ(shown.title, "first.csv") << path;
    EXPECT_TRUE(shown.messages.empty()) << path;
  }
}

// A heading of more fields than the list has columns once ended in a message
// about a list's column count, after 50 million strings had been made.
TEST(ProcessFile, AHeadingWiderThanTheListEndsWithAMessageThatSaysSo) {
  TempDir dir;
  PlatformGuard platform;
  Load(dir.Write("first.csv", "Name;Age\nAlice;30\n"));
  const auto wide = dir.Write("wide.csv", std::string(70'000, ',') + "\n1,2\n");
  try {
    Load(wide);
    ADD_FAILURE() << "loaded";
  } catch (const fw::OutOfBoundsException& e) {
    EXPECT_NE(e.Message().find("wide.csv"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("first line has more than 65535 fields"), std::string::npos)
        << e.Message();
  }
  const Shown shown = WhatTheWindowShows(platform);
  EXPECT_EQ(shown.headings, (std::vector<std::string>{"Line", "Name", "Age"}));
  EXPECT_EQ(shown.title, "first.csv");
  EXPECT_TRUE(shown.messages.empty());
}

// Names reach the loader in the file system's own bytes, which need not be
// UTF-8; the title shows what does not decode as U+FFFD.
TEST(ProcessFile, AFileNamedInBytesThatAreNotUtf8LoadsAndTitlesTheWindow) {
  TempDir dir;
  PlatformGuard platform;
  const std::filesystem::path latin1 = dir.path() / std::string("caf\xE9.csv");
  std::ofstream(latin1, std::ios::binary) << "a;b\n1;2\n";
  Load(latin1);
  const Shown shown = WhatTheWindowShows(platform);
  EXPECT_EQ(shown.rows, (Rows{{"0001", "1", "2"}}));
  EXPECT_EQ(shown.title, "caf\xEF\xBF\xBD.csv");
}

// A load that fails after its heading line once left the new file's columns
// and rows under the old file's widths and title.
TEST(ProcessFile, ALineOverTheLimitEndsTheLoadWithOneFilesTableAndItsName) {
  TempDir dir;
  PlatformGuard platform;
  Load(dir.Write("small.csv", "x;y\n1;2\n"));
  const auto path = dir.Write("long.csv", "A;B;C;D\n1;22;333;4444\n");
  // The third line: zeros past the longest line that can be read.
  std::filesystem::resize_file(
      path, std::filesystem::file_size(path) + fw::TextInputStream::kMaxLineBytes + 1);
  try {
    Load(path);
    ADD_FAILURE() << "loaded";
  } catch (const fw::IOException& e) {
    EXPECT_NE(e.Message().find("long.csv: line 3 is longer than 256 MiB"), std::string::npos)
        << e.Message();
  }
  const Shown shown = WhatTheWindowShows(platform);
  EXPECT_EQ(shown.headings, (std::vector<std::string>{"Line", "A", "B", "C", "D"}));
  EXPECT_EQ(shown.rows, (Rows{{"0001", "1", "22", "333", "4444"}}));
  EXPECT_EQ(shown.widths, "40,18,18,27,36");
  EXPECT_EQ(shown.title, "long.csv");
  EXPECT_TRUE(shown.messages.empty());
}

// A row's buffer once doubled cell by cell under a long line of many fields,
// to as much as twice the line; it is sized for the line at once now.
TEST(ProcessFile, ALongLineOfManyFieldsTakesRoomForItsTextOnce) {
  TempDir dir;
  PlatformGuard platform;
  std::string line(800, 'f');
  for (int i = 1; i < 2458; ++i) line += "," + std::string(800, 'f');
  Load(dir.Write("wide.csv", std::string(2457, ',') + "\n" + line + "\n"));
  auto list = Window1::Instance()->Listbox1();
  ASSERT_EQ(list->Cell(0, 2458), std::string(800, 'f'));
  EXPECT_LT(fw::detail::DataOf(*list).TextRoom(), line.size() + line.size() / 8);
}

// A short heading set over a long one once kept the long one's memory for the
// rest of the run.
TEST(ProcessFile, AHugeHeadingsMemoryGoesWithTheNextFile) {
  TempDir dir;
  PlatformGuard platform;
  Load(dir.Write("huge-heading.csv", std::string(8 << 20, 'h') + "\n1\n"));
  Load(dir.Write("small.csv", "x;y\n1;2\n"));
  auto list = Window1::Instance()->Listbox1();
  ASSERT_EQ(list->Heading(1), "x");
  EXPECT_LT(fw::detail::DataOf(*list).headings[1].capacity(), size_t{1} << 10);
}

TEST(ProcessFile, NilItemRaisesNilObjectException) {
  PlatformGuard platform;
  EXPECT_THROW(App().ProcessFile(nullptr), fw::NilObjectException);
  EXPECT_TRUE(platform->messages.empty());
}

TEST(ProcessFile, FiftyMegabyteLineLoadsAsOneCellAndPaints) {
  TempDir dir;
  PlatformGuard platform;
  const auto path = dir.path() / "huge.csv";
  {
    std::ofstream out(path, std::ios::binary);
    out << "A\n";
    const std::string chunk(1 << 20, 'q');
    for (int i = 0; i < 50; ++i) out << chunk;
  }
  Load(path);
  auto list = Window1::Instance()->Listbox1();
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Cell(0, 1).size(), 50u << 20);
  EXPECT_EQ(list->ColumnWidths(), "40," + std::to_string((50 << 20) * 7));
  EXPECT_TRUE(platform->messages.empty());
  // Showing it must not stall the window.
  EXPECT_FALSE(fw::detail::ViewOf(*list).grab().isNull());
}

}  // namespace
