// User-interface objects refuse to be touched from any other thread: Qt widgets
// are not thread-safe, so a call from a worker must fail loudly, not corrupt.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/Application.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/MessageDialog.h"
#include "framework/PushButton.h"
#include "framework/RuntimeException.h"
#include "framework/Window.h"
#include "support/TestSupport.h"

namespace {

// What the call raised on a worker thread: the exception's class, or "" when it
// returned normally.
std::string RaisedOnWorker(const std::function<void()>& call) {
  std::string raised;
  std::thread worker([&] {
    try {
      call();
    } catch (const fw::RuntimeException& e) {
      raised = e.ClassName();
    }
  });
  worker.join();
  return raised;
}

TEST(UIThread, OperationsCalledFromAnotherThreadRaise) {
  testing_support::PlatformGuard platform;
  auto window = std::make_shared<fw::Window>();
  auto list = std::make_shared<fw::Listbox>();
  auto application = std::make_shared<fw::Application>();
  auto item = std::make_shared<fw::MenuItem>();
  auto bar = std::make_shared<fw::MenuBar>();

  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"Window.SetTitle", [&] { window->SetTitle("x"); }},
      {"Window.SetMenuBar", [&] { window->SetMenuBar(bar); }},
      {"Window._AddControl", [&] { window->_AddControl("Listbox1", list); }},
      {"RectControl.Constructor", [&] { list->Constructor(); }},
      {"Listbox.AddRow", [&] { list->AddRow("0001"); }},
      {"Listbox.DeleteAllRows", [&] { list->DeleteAllRows(); }},
      {"Application.SetMenuBar", [&] { application->SetMenuBar(bar); }},
      {"Application._AddMenuHandler",
       [&] { application->_AddMenuHandler("fileOpen", [] { return true; }); }},
      {"MenuItem.SetText", [&] { item->SetText("&File"); }},
      {"MessageDialog.Show", [&] { fw::MessageDialog::Show("Not a valid CSV file."); }},
      // Regression: the control geometry and state setters, and Quit, reached
      // their widgets from any thread.
      {"RectControl.SetLeft", [&] { list->SetLeft(5); }},
      {"RectControl.SetWidth", [&] { list->SetWidth(50); }},
      {"RectControl.SetLockRight", [&] { list->SetLockRight(true); }},
      {"RectControl.SetVisible", [&] { list->SetVisible(false); }},
      {"RectControl.SetEnabled", [&] { list->SetEnabled(false); }},
      {"RectControl.SetTooltip", [&] { list->SetTooltip("rows"); }},
      {"Quit", [] { fw::Quit(0); }},
      // Regression: these built their toolkit objects on the calling thread.
      {"Window.new", [] { std::make_shared<fw::Window>(); }},
      {"PushButton.new", [] { std::make_shared<fw::PushButton>(); }},
      {"Label.new", [] { std::make_shared<fw::Label>(); }},
      {"MenuItem.new", [] { std::make_shared<fw::MenuItem>(); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RaisedOnWorker(c.call), "ThreadAccessingUIException") << c.name;
  }
  // Nothing reached the objects or the user.
  EXPECT_EQ(window->Title(), "");
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_TRUE(window->Controls().empty());
  EXPECT_NE(list->Left(), 5);
  EXPECT_TRUE(list->Visible());
  EXPECT_TRUE(list->Enabled());
  EXPECT_TRUE(platform->messages.empty());
}

}  // namespace
