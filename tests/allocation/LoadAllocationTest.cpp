// A load that runs out of memory after its heading line ends like any other
// load cut short: one file's table, its name in the title, one message.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FailingAllocations.h"
#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

using testing_support::FailingAllocations;
using testing_support::PlatformGuard;
using testing_support::TempDir;

TEST(Load, RunningOutOfMemoryAfterTheHeadingShowsOneFilesTableAndOneMessage) {
  TempDir dir;
  PlatformGuard platform;
  App app;
  app.Load(std::make_shared<fw::FolderItem>(dir.Write("small.csv", "x;y\n1;2\n3;4\n").string()));
  // Its third line needs more memory than there is.
  const auto big =
      dir.Write("big.csv", "A;B;C\n1;22;333\n" + std::string(4 << 20, 'q') + "\n4;5;6\n");
  {
    auto failing = FailingAllocations::OfAtLeast(1 << 20);
    fw::RunProgramCode([&] { app.Load(std::make_shared<fw::FolderItem>(big.string())); });
  }
  auto list = Window1::Instance()->Listbox1();
  ASSERT_EQ(list->ColumnCount(), 4);
  EXPECT_EQ(list->Heading(3), "C");
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Cell(0, 3), "333");
  EXPECT_EQ(list->ColumnWidths(), "40,18,18,27");
  EXPECT_EQ(Window1::Instance()->Title(), "big.csv");
  ASSERT_EQ(platform->messages.size(), 1u);
  EXPECT_NE(platform->messages[0].find("big.csv"), std::string::npos) << platform->messages[0];
  EXPECT_NE(platform->messages[0].find("not enough memory"), std::string::npos);
  EXPECT_FALSE(fw::detail::ViewOf(*list).grab().isNull());
}

// Memory that runs out at any big allocation of a load leaves only lines
// read whole: a line's row is there with all its cells, or not at all. A row
// was once added before its line's text was copied in, and stayed empty when
// the copy found no memory, reading as an empty line of the file.
TEST(Load, RunningOutOfMemoryShowsOnlyLinesHeldWhole) {
  const std::string wide = [] {
    std::string line = "h";
    for (int i = 1; i < 20'000; ++i) line += ";h";
    return line;
  }();
  const std::string wideRow = [] {
    std::string line = "1";
    for (int i = 1; i < 20'000; ++i) line += ";1";
    return line;
  }();
  const struct {
    const char* name;
    std::vector<std::string> lines;  // the heading line first
    char delimiter;
    size_t bigBytes;  // allocations from this size on fail
  } cases[] = {
      // Each long line's text is handed over to the list, the second copied.
      {"lines of one field",
       {"a", std::string(2 << 20, 'x'), std::string(2 << 20, 'y'), "z"}, ',', 1 << 20},
      {"lines of two fields",
       {"A;B", "p;" + std::string(2 << 20, 'q'), std::string(2 << 20, 'r') + ";s", "t;u"}, ';',
       1 << 20},
      // The cell ends of 20,000 columns outgrow the list's room row by row.
      {"lines of 20000 fields", {wide, wideRow, wideRow, wideRow, wideRow}, ';', 64 << 10},
  };
  TempDir dir;
  const auto small = dir.Write("small.csv", "x;y\n1;2\n");
  for (const auto& c : cases) {
    std::string bytes;
    for (const auto& line : c.lines) bytes += line + "\n";
    const auto path = dir.Write("lines.csv", bytes);
    // The rows a whole load shows, from the lines split the plain way.
    std::vector<std::vector<std::string>> expected;
    for (size_t i = 1; i < c.lines.size(); ++i) {
      expected.push_back({"000" + std::to_string(i)});
      std::string field;
      for (const char ch : c.lines[i]) {
        if (ch == c.delimiter) {
          expected.back().push_back(field);
          field.clear();
        } else {
          field += ch;
        }
      }
      expected.back().push_back(field);
    }
    for (size_t succeeding = 0;; ++succeeding) {
      PlatformGuard platform;
      App app;
      app.Load(std::make_shared<fw::FolderItem>(small.string()));
      {
        auto failing = FailingAllocations::OfAtLeastAfter(c.bigBytes, succeeding);
        fw::RunProgramCode([&] { app.Load(std::make_shared<fw::FolderItem>(path.string())); });
      }
      const std::string at = std::string(c.name) + ", big allocation " + std::to_string(succeeding);
      auto list = Window1::Instance()->Listbox1();
      const std::string title = Window1::Instance()->Title();
      ASSERT_LE(list->RowCount(), static_cast<int64_t>(expected.size())) << at;
      for (int64_t r = 0; r < list->RowCount(); ++r) {
        const auto& want = expected[static_cast<size_t>(r)];
        std::vector<std::string> cells;
        for (size_t col = 0; col < want.size(); ++col) {
          cells.push_back(list->Cell(r, static_cast<int64_t>(col)));
        }
        // Compared by hand: a failure should not print megabytes.
        EXPECT_TRUE(cells == want) << at << ": row " << r + 1 << " is not its line";
      }
      if (platform->messages.empty()) {
        EXPECT_EQ(list->RowCount(), static_cast<int64_t>(expected.size())) << at;
        EXPECT_EQ(title, "lines.csv") << at;
        break;
      }
      ASSERT_EQ(platform->messages.size(), 1u) << at;
      EXPECT_NE(platform->messages[0].find("lines.csv cannot be shown whole: there is not enough "
                                           "memory"),
                std::string::npos)
          << at << ": " << platform->messages[0];
      // One file's table: the one before, emptied, where the load ended
      // before its headings; else this one's, titled and with a width a column.
      if (title == "small.csv") {
        EXPECT_EQ(list->RowCount(), 0) << at;
        EXPECT_EQ(list->ColumnCount(), 3) << at;
        EXPECT_EQ(list->Heading(2), "y") << at;
      } else {
        EXPECT_EQ(title, "lines.csv") << at;
        EXPECT_EQ(list->ColumnCount(), static_cast<int64_t>(expected[0].size())) << at;
        const std::string widths = list->ColumnWidths();
        EXPECT_EQ(std::count(widths.begin(), widths.end(), ',') + 1, list->ColumnCount()) << at;
      }
    }
  }
}

}  // namespace
