// The runtime's exception path: program code run from the toolkit never lets
// an exception unwind through a toolkit frame; and the exit code it leads to.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMetaObject>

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

// One rule for the exit code, whatever phase an exception reaches the default
// handling in: 1 outside the event loop (starting or quitting), else the
// loop's own code.
TEST(RuntimeExit, IsOneForAFailureOutsideTheLoopElseTheLoopsCode) {
  enum class When { Never, Starting, Running, Quitting };
  const struct {
    const char* name;
    When failure;
    int quitWith;
    int exitCode;
  } cases[] = {
      {"clean", When::Never, 0, 0},
      {"quit-with-code", When::Never, 3, 3},
      {"failed-starting", When::Starting, 0, 1},
      {"failed-running", When::Running, 0, 0},
      {"failed-running-then-code", When::Running, 3, 3},
      {"failed-quitting", When::Quitting, 0, 1},
  };
  char program[] = "program";
  char* argv[] = {program, nullptr};
  for (const auto& c : cases) {
    testing_support::PlatformGuard platform;
    auto fail = [] {
      fw::RuntimeUnhandledException(std::make_exception_ptr(fw::IOException("injected")));
    };
    fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, argv}, 0);
    if (c.failure == When::Starting) fail();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
          if (c.failure == When::Running) fail();
          QCoreApplication::exit(c.quitWith);
        },
        Qt::QueuedConnection);
    EXPECT_EQ(fw::RuntimeRun(), c.quitWith) << c.name;
    if (c.failure == When::Quitting) fail();
    fw::RuntimePerformFinalizers();
    EXPECT_EQ(fw::RuntimeExit(), c.exitCode) << c.name;
    EXPECT_EQ(platform->messages.size(), c.failure == When::Never ? 0u : 1u) << c.name;
  }
}

}  // namespace
