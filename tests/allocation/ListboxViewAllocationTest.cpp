// A list tells its view of a change through a call queued for the event loop,
// and queuing it takes memory. When that memory ran out, the change was
// already made and the caller heard it was not, and the view, waiting for a
// call that never came, stopped following the list: it showed 1 row while
// the list held 3. Giving back room after a load copied a big buffer from the
// event loop, and running out of memory there unwound the toolkit's loop.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QImage>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocations.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"
#include "support/TestSupport.h"

namespace {

using testing_support::FailingAllocations;
using testing_support::ProcessEvents;
using Cells = std::vector<std::vector<std::string>>;

constexpr int kColumns = 3;

// What the list holds, headings first.
Cells ListContents(const fw::Listbox& list) {
  Cells cells(1);
  for (int c = 0; c < kColumns; ++c) cells[0].push_back(list.Heading(c));
  for (int64_t r = 0; r < list.RowCount(); ++r) {
    cells.emplace_back();
    for (int c = 0; c < kColumns; ++c) cells.back().push_back(list.Cell(r, c));
  }
  return cells;
}

// What the view shows, as the toolkit reads it: the model is asked directly,
// so nothing is flushed that the event loop did not flush.
Cells ViewContents(const QAbstractItemModel& model) {
  Cells cells(1);
  for (int c = 0; c < model.columnCount(); ++c) {
    cells[0].push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
  }
  for (int r = 0; r < model.rowCount(); ++r) {
    cells.emplace_back();
    for (int c = 0; c < model.columnCount(); ++c) {
      cells.back().push_back(model.data(model.index(r, c)).toString().toStdString());
    }
  }
  return cells;
}

TEST(ListboxView, AChangeThatRunsOutOfMemoryIsWholeOrNotMadeAndTheViewKeepsFollowing) {
  const struct {
    const char* name;
    std::function<void(fw::Listbox&)> change;
  } cases[] = {
      {"add-a-row", [](fw::Listbox& l) { l.AddRow("0002"); }},
      {"add-a-row-with-room", [](fw::Listbox& l) { l.AddRow("0002", 100); }},
      {"set-a-shown-cell", [](fw::Listbox& l) { l.SetCell(0, 2, "changed"); }},
      {"hand-over-a-shown-cell", [](fw::Listbox& l) { l.SetCell(0, 1, std::string(40, 'h')); }},
      {"set-a-heading", [](fw::Listbox& l) { l.SetHeading(1, "Heading"); }},
      {"hand-over-a-heading", [](fw::Listbox& l) { l.SetHeading(2, std::string(40, 'g')); }},
  };
  for (const auto& c : cases) {
    bool failedOnce = false;
    for (size_t succeeding = 0;; ++succeeding) {
      auto list = std::make_shared<fw::Listbox>();
      list->SetColumnCount(kColumns);
      list->AddRow("0001");
      list->SetCell(0, 1, "first");
      const QAbstractItemModel& model = *fw::detail::ViewOf(*list).model();
      ProcessEvents();
      const Cells before = ListContents(*list);
      ASSERT_EQ(ViewContents(model), before) << c.name;

      bool failed = false;
      try {
        auto failing = FailingAllocations::After(succeeding);
        c.change(*list);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      const std::string at = std::string(c.name) + ", allocation " + std::to_string(succeeding);
      if (failed) {
        failedOnce = true;
        EXPECT_EQ(ListContents(*list), before) << at << " failed: the change is not made";
      }
      ProcessEvents();
      EXPECT_EQ(ViewContents(model), ListContents(*list)) << at;
      // And the view goes on hearing of later changes through the event loop.
      list->AddRow("0003");
      list->SetCell(list->LastIndex(), 2, "later");
      ProcessEvents();
      EXPECT_EQ(ViewContents(model), ListContents(*list)) << at << ", then a row added";
      EXPECT_EQ(model.rowCount(), list->RowCount()) << at;
      if (!failed) break;
    }
    EXPECT_TRUE(failedOnce) << c.name << ": never needed memory";
  }
}

// Emptying the list of a 64 MiB cell and adding a row leaves its room to be
// given back from the event loop; without the memory for the smaller copy,
// the room stays and the loop goes on, and it goes back at the next chance.
TEST(ListboxView, GivingBackRoomWithoutMemoryKeepsItAndTheLoopGoesOn) {
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(2);
  list->AddRow("0001");
  list->SetCell(0, 1, std::string(size_t{64} << 20, 'c'));
  auto& view = fw::detail::ViewOf(*list);
  ProcessEvents();
  const size_t room = fw::detail::DataOf(*list).TextRoom();
  list->DeleteAllRows();
  list->AddRow("0001");
  {
    auto failing = FailingAllocations::OfAtLeast(size_t{8} << 20);
    EXPECT_NO_THROW(ProcessEvents());
  }
  EXPECT_EQ(fw::detail::DataOf(*list).TextRoom(), room) << "kept";
  EXPECT_EQ(view.model()->rowCount(), 1);
  EXPECT_FALSE(view.grab().isNull());
  list->AddRow("0002");
  ProcessEvents();
  EXPECT_LE(fw::detail::DataOf(*list).TextRoom(), size_t{16} << 20) << "given back";
  EXPECT_EQ(view.model()->rowCount(), 2);
}

}  // namespace
