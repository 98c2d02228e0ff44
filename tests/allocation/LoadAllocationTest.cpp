// A load that runs out of memory after its heading line ends like any other
// load cut short: one file's table, its name in the title, one message.
#include <gtest/gtest.h>

#include <QImage>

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

}  // namespace
