#include <gtest/gtest.h>

#include <QWindow>

#include <memory>
#include <string>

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

}  // namespace
