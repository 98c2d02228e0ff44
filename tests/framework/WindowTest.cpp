#include <gtest/gtest.h>

#include <QWindow>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Label.h"
#include "framework/PushButton.h"
#include "framework/RectControl_p.h"
#include "framework/Window.h"
#include "framework/Window_p.h"

namespace {

// The toolkit read "[*]" in a title as its modified-document mark and dropped
// it: a file named x[*].csv was titled x.csv.
TEST(WindowTitle, ShowsTheTextExactlyWhateverItHolds) {
  const struct {
    const char* name;
    std::string title;
    std::string shown;
  } cases[] = {
      {"plain", "data.csv", "data.csv"},
      {"modified-mark", "x[*].csv", "x[*].csv"},
      {"mark-only", "[*]", "[*]"},
      {"two-marks", "a[*][*]b", "a[*][*]b"},
      {"three-marks", "[*][*][*]", "[*][*][*]"},
      {"not-utf8", "caf\xE9.csv", "caf\xEF\xBF\xBD.csv"},
  };
  auto window = std::make_shared<fw::Window>();
  window->Show();
  QWindow* handle = window->impl().widget->windowHandle();
  ASSERT_NE(handle, nullptr);
  for (const auto& c : cases) {
    window->SetTitle(c.title);
    EXPECT_EQ(window->Title(), c.title) << c.name;
    EXPECT_EQ(handle->title().toStdString(), c.shown) << c.name;
  }
  window->Close();
}

// Tab walks the controls that take the focus by their tab indexes, not in the
// order they were made, with labels (which never take it) anywhere between.
TEST(WindowTabOrder, TabVisitsTheFocusableControlsByTabIndexWhateverLiesBetween) {
  struct Made {
    const char* name;  // a button, or "" for a label
    int64_t tabIndex;
  };
  const struct {
    const char* name;
    std::vector<Made> made;  // in the order of making
    std::string visits;
  } cases[] = {
      {"labels-between",
       {{"c", 4}, {"", 3}, {"a", 0}, {"", 1}, {"d", 6}, {"b", 2}, {"", 5}},
       "a b c d "},
      {"labels-first", {{"", 0}, {"", 1}, {"b", 3}, {"a", 2}, {"c", 4}}, "a b c "},
      {"no-labels", {{"c", 2}, {"a", 0}, {"d", 3}, {"b", 1}}, "a b c d "},
  };
  for (const auto& c : cases) {
    auto window = std::make_shared<fw::Window>();
    std::vector<std::pair<std::string, QWidget*>> buttons;
    int made = 0;
    for (const auto& m : c.made) {
      std::shared_ptr<fw::RectControl> control;
      if (*m.name) {
        control = std::make_shared<fw::PushButton>();
      } else {
        control = std::make_shared<fw::Label>();
      }
      window->_AddControl("Control" + std::to_string(++made), control);
      control->SetTabIndex(m.tabIndex);
      if (*m.name) buttons.emplace_back(m.name, fw::detail::WidgetOf(*control));
    }
    QWidget* first = std::min_element(buttons.begin(), buttons.end())->second;
    std::string visits;
    QWidget* at = first;
    do {
      for (const auto& [name, widget] : buttons) {
        if (widget == at) visits += name + " ";
      }
      at = at->nextInFocusChain();
    } while (at != first && visits.size() < 64);
    EXPECT_EQ(visits, c.visits) << c.name;
  }
}

}  // namespace
