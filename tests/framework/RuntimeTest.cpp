// The runtime's exception path: program code run from the toolkit never lets
// an exception unwind through a toolkit frame.
#include <gtest/gtest.h>

#include <QAction>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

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

}  // namespace
