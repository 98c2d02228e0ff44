// A list change that runs out of memory half-way once left a row claiming a
// cell whose end was never stored: the next paint read past the buffer, and
// the next text set there was appended to the lost one.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocations.h"
#include "framework/Listbox.h"
#include "framework/Listbox_p.h"

namespace {

using testing_support::FailingAllocations;
using Cells = std::vector<std::vector<std::string>>;

constexpr size_t kColumns = 8;

Cells Contents(const fw::ListboxData& data) {
  Cells cells;
  for (size_t r = 0; r < data.RowCount(); ++r) {
    cells.emplace_back();
    for (size_t c = 0; c < kColumns; ++c) cells.back().emplace_back(data.Cell(r, c));
  }
  return cells;
}

// Two rows of three cells, the first set last: a change to the second takes
// the longer way, moving the row to the end of the buffers.
void TwoRows(fw::ListboxData& data) {
  data.AddRow("0001");
  data.AddRow("0002");
  data.Set(1, 1, "b1");
  data.Set(1, 2, "b2");
  data.Set(0, 1, "a1");
  data.Set(0, 2, "a2");
}

// Each change needs memory it must make before it writes anything: whichever
// allocation fails, the list is left exactly as it was and takes the same
// change afterwards as if nothing had happened.
TEST(ListboxData, AChangeThatRunsOutOfMemoryLeavesTheListAsItWas) {
  using Change = std::function<void(fw::ListboxData&, std::string&)>;
  struct Case {
    const char* name;
    Change change;
    // The same change the plain way, for the expected cells; none: `change`.
    Change reference = nullptr;
  } cases[] = {
      {"add-a-row", [](auto& d, auto& big) { d.AddRow(big); }},
      {"add-a-row-with-room", [](auto& d, auto&) { d.AddRow("0003", 1 << 20); }},
      {"next-cell-of-the-row-set-last", [](auto& d, auto& big) { d.Set(0, 3, big); }},
      {"cell-of-an-earlier-row", [](auto& d, auto& big) { d.Set(1, 1, big); }},
      {"short-text-in-an-earlier-row", [](auto& d, auto&) { d.Set(1, 1, "c"); }},
      {"longer-text-in-the-row-set-last", [](auto& d, auto& big) { d.Set(0, 1, big); }},
      {"cell-beyond-the-rows-cells", [](auto& d, auto& big) { d.Set(0, 7, big); }},
      {"many-cells-beyond", [](auto& d, auto&) { d.Set(0, 5000, "x"); }},
      {"text-taken-over", [](auto& d, auto& big) { d.Take(0, 7, std::move(big)); },
       [](auto& d, auto& big) { d.Set(0, 7, big); }},
  };
  for (const auto& c : cases) {
    fw::ListboxData reference;
    TwoRows(reference);
    // A text longer than the buffer holds, so the change has to grow it.
    const size_t bigSize = reference.TextRoom() + 100;
    auto bigFor = [bigSize](const fw::ListboxData&) {
      std::string big(bigSize, 'z');
      big.reserve(bigSize * 3);  // room enough to be taken over
      return big;
    };
    std::string referenceBig = bigFor(reference);
    (c.reference ? c.reference : c.change)(reference, referenceBig);
    // The cells beyond column 7 of the wide case are not compared; its row
    // count and first cells are.
    const Cells expected = Contents(reference);

    bool failedOnce = false;
    for (size_t succeeding = 0;; ++succeeding) {
      fw::ListboxData data;
      TwoRows(data);
      const Cells before = Contents(data);
      std::string big = bigFor(data);
      bool failed = false;
      try {
        auto failing = FailingAllocations::After(succeeding);
        c.change(data, big);
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      if (!failed) {
        EXPECT_EQ(Contents(data), expected) << c.name << " after " << succeeding;
        break;
      }
      failedOnce = true;
      ASSERT_EQ(Contents(data), before) << c.name << ": allocation " << succeeding << " failed";
      // And the list goes on as if the change had never been tried.
      big = bigFor(data);
      c.change(data, big);
      ASSERT_EQ(Contents(data), expected) << c.name << ": retried after " << succeeding;
    }
    EXPECT_TRUE(failedOnce) << c.name << ": never needed memory";
  }
}

// The same through the list and its view, with the paint that read past the
// buffer once.
TEST(Listbox, ACellOrRowRefusedForWantOfMemoryLeavesTheListAndItsPaintWhole) {
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(3);
  list->AddRow("0001");
  list->SetCell(0, 1, "first");
  auto& view = fw::detail::ViewOf(*list);
  view.resize(300, 200);
  ASSERT_FALSE(view.grab().isNull());

  const std::string big(fw::detail::DataOf(*list).TextRoom() + (1 << 20), 'q');
  {
    auto failing = FailingAllocations::OfAtLeast(1 << 20);
    EXPECT_THROW(list->SetCell(0, 2, big), std::bad_alloc);
    EXPECT_THROW(list->AddRow(big), std::bad_alloc);
  }
  EXPECT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->Cell(0, 2), "");
  EXPECT_FALSE(view.grab().isNull());  // the sanitizers watch this paint

  list->SetCell(0, 2, "Z");
  EXPECT_EQ(list->Cell(0, 2), "Z");
  EXPECT_EQ(list->Cell(0, 1), "first");
  EXPECT_FALSE(view.grab().isNull());
}

}  // namespace
