// Control geometry: positions and sizes arrive as 64-bit integers (from a
// layout list or the program) and must reach the toolkit's ints intact.
#include <gtest/gtest.h>

#include <QWidget>

#include <cstdint>
#include <limits>
#include <memory>

#include "framework/LayoutList.h"
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "support/TestSupport.h"

namespace {

constexpr int64_t kTwoTo40 = int64_t{1} << 40;
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

constexpr fw::layout::Record kHugeWidth[] = {fw::layout::Integer("Width", kTwoTo40)};
constexpr auto kHugeWidthList = fw::layout::Encode<kHugeWidth>();

// Regression: the setters cast to int, so a width of 2^40 became 0 and one of
// 2^31 a negative number; the edge locks then overflowed on a resize.
TEST(RectControlGeometry, HugeValuesClampToTheLargestWidgetInsteadOfWrapping) {
  const struct {
    const char* name;
    void (*set)(fw::RectControl&);
    int64_t (*get)(const fw::RectControl&);
    int64_t expected;
    int64_t afterGrowing;  // once the window is 500 wider and higher
  } rows[] = {
      {"width/2^40", [](fw::RectControl& c) { c.SetWidth(kTwoTo40); },
       [](const fw::RectControl& c) { return c.Width(); }, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX + 500},
      {"width/2^31", [](fw::RectControl& c) { c.SetWidth(kIntMax + 1); },
       [](const fw::RectControl& c) { return c.Width(); }, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX + 500},
      {"width/negative", [](fw::RectControl& c) { c.SetWidth(-kTwoTo40); },
       [](const fw::RectControl& c) { return c.Width(); }, 0, 500},
      {"height/2^40", [](fw::RectControl& c) { c.SetHeight(kTwoTo40); },
       [](const fw::RectControl& c) { return c.Height(); }, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX + 500},
      {"left/2^40", [](fw::RectControl& c) { c.SetLeft(kTwoTo40); },
       [](const fw::RectControl& c) { return c.Left(); }, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX},
      {"top/-2^40", [](fw::RectControl& c) { c.SetTop(-kTwoTo40); },
       [](const fw::RectControl& c) { return c.Top(); }, -QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX},
      {"layout-list/width-2^40",
       [](fw::RectControl& c) {
         fw::RuntimeMassPropertySetter(c.shared_from_this(), kHugeWidthList.view());
       },
       [](const fw::RectControl& c) { return c.Width(); }, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX + 500},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto window = std::make_shared<fw::Window>();
    auto list = std::make_shared<fw::Listbox>();
    list->SetLockLeft(true);
    list->SetLockRight(true);
    list->SetLockTop(true);
    list->SetLockBottom(true);
    window->_AddControl("Listbox1", list);
    row.set(*list);
    EXPECT_EQ(row.get(*list), row.expected);
    // The locked edges follow a resize without overflowing.
    window->SetWidth(window->Width() + 500);
    window->SetHeight(window->Height() + 500);
    testing_support::ProcessEvents();
    EXPECT_EQ(row.get(*list), row.afterGrowing);
  }
}

// Regression: a control the program still held after its window was destroyed
// kept a dangling pointer to the window, and the window had deleted the
// control's widget (the list's view and rows with it) under the wrapper.
TEST(RectControlLifetime, ControlOutlivingItsWindowStaysUsable) {
  auto window = std::make_shared<fw::Window>();
  auto list = std::make_shared<fw::Listbox>();
  list->SetColumnCount(2);
  list->SetLockRight(true);
  window->_AddControl("Listbox1", list);
  list->AddRow("0001");
  window.reset();
  testing_support::ProcessEvents();

  EXPECT_EQ(list->Window(), nullptr);
  list->SetLeft(30);
  EXPECT_EQ(list->Left(), 30);
  list->AddRow("0002");
  list->SetCell(1, 1, "b");
  list->SetHasHeader(false);
  EXPECT_EQ(list->RowCount(), 2);
  EXPECT_EQ(list->Cell(1, 1), "b");
}

}  // namespace
