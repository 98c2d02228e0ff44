// The runtime's exception path: program code run from the toolkit never lets
// an exception unwind through a toolkit frame.
#include <gtest/gtest.h>

#include <QAction>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/ClassInfo.h"
#include "framework/MenuItem.h"
#include "framework/MenuItem_p.h"
#include "framework/Runtime.h"
#include "framework/RuntimeException.h"
#include "support/TestSupport.h"

namespace {

// The program's bridge: it hands back only the framework's exceptions.
std::exception_ptr ProgramLikeBridge(void (*function)(void*), void* argument) {
  try {
    function(argument);
  } catch (const fw::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

class ThrowingItem : public fw::MenuItem {
 public:
  explicit ThrowingItem(std::function<void()> raise) : raise_(std::move(raise)) {}
  bool Event_Action() override {
    raise_();
    return true;
  }

 private:
  std::function<void()> raise_;
};

TEST(RunProgramCode, ExceptionOfAnyKindFromAMenuHandlerStopsBeforeTheToolkit) {
  const struct {
    const char* name;
    std::function<void()> raise;
  } rows[] = {
      {"runtime-exception", [] { throw fw::IOException("/tmp/a.csv: No such file"); }},
      {"std-exception", [] { throw std::out_of_range("vector::at"); }},
      {"bad-alloc", [] { throw std::bad_alloc(); }},
      {"not-an-exception-class", [] { throw 7; }},
  };
  const struct {
    const char* name;
    fw::ExceptionBridge bridge;
  } bridges[] = {{"program-bridge", &ProgramLikeBridge}, {"no-bridge", nullptr}};
  for (const auto& b : bridges) {
    fw::RuntimeSetExceptionHelper(b.bridge);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(b.name) + "/" + row.name);
      testing_support::PlatformGuard platform;
      auto item = std::make_shared<ThrowingItem>(row.raise);
      item->SetAutoEnable(false);  // enabled without a handler of its name
      const int64_t before = fw::RuntimeUnhandledExceptionCount();
      EXPECT_NO_THROW(item->impl().action->trigger());
      EXPECT_EQ(fw::RuntimeUnhandledExceptionCount(), before + 1);
      EXPECT_EQ(platform->messages.size(), 1u);
    }
  }
  fw::RuntimeSetExceptionHelper(nullptr);
}

// An application whose UnhandledException handler fails in turn while `fail`
// is set; otherwise it leaves the exception to the default handling.
class FailingHandlerApp : public fw::Application {
  FW_CLASS()
 public:
  bool Event_UnhandledException(const fw::RuntimeException&) override {
    ++calls;
    if (fail) throw std::runtime_error("the handler failed too");
    return false;
  }
  bool fail = false;
  int calls = 0;
};

const fw::ClassInfo& FailingHandlerApp::StaticClass() {
  static const fw::ClassInfo& cls = fw::RegisterClass({.name = "RuntimeTest.FailingHandlerApp",
                                                       .base = &fw::Application::StaticClass(),
                                                       .create = fw::Factory<FailingHandlerApp>()});
  return cls;
}

// Regression: an UnhandledException handler that raised unwound through the
// toolkit frame that ran the failing menu handler.
TEST(RunProgramCode, FailingUnhandledExceptionHandlerStillShowsTheFirstException) {
  testing_support::PlatformGuard platform;
  auto app = fw::RuntimeCheckCast<FailingHandlerApp>(
      fw::RuntimeNewObject(FailingHandlerApp::StaticClass()));
  app->fail = true;
  auto item = std::make_shared<ThrowingItem>([] { throw fw::IOException("/tmp/a.csv: gone"); });
  item->SetAutoEnable(false);
  EXPECT_NO_THROW(item->impl().action->trigger());
  app->fail = false;
  EXPECT_EQ(app->calls, 1);
  ASSERT_EQ(platform->messages.size(), 1u);
  EXPECT_NE(platform->messages[0].find("IOException"), std::string::npos);
  EXPECT_NE(platform->messages[0].find("/tmp/a.csv: gone"), std::string::npos);
}

}  // namespace
