// Program code runs from the toolkit's events, whose frames must never be
// unwound. With memory gone, handing the code over (a callable of several
// references was copied into an allocation first) and telling the user of
// its failure (the message is built as a text) both raised std::bad_alloc
// out of the very call that is to stop every exception.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "FailingAllocations.h"
#include "framework/Runtime.h"
#include "framework/RuntimeException.h"
#include "support/TestSupport.h"

namespace {

using testing_support::FailingAllocations;

TEST(RunProgramCode, StopsEveryFailureWhenMemoryHasRunOut) {
  const struct {
    const char* name;
    std::function<void(const std::string&)> code;
    bool ran;
  } cases[] = {
      {"needs-no-memory", [](const std::string&) {}, true},
      {"allocates", [](const std::string& name) { std::string copy = name + name; }, false},
      {"raises-with-a-message",
       [](const std::string& name) { throw fw::IOException(name + ": No such file"); }, false},
      {"raises-bad-alloc", [](const std::string&) { throw std::bad_alloc(); }, false},
  };
  const std::string name = "a file name longer than any short text kept in place";
  for (const auto& c : cases) {
    testing_support::PlatformGuard platform;
    const int64_t before = fw::RuntimeUnhandledExceptionCount();
    int first = 1, second = 2, third = 3;
    bool ran = false;
    {
      auto failing = FailingAllocations::After(0);
      // Several references: more than a std::function keeps without memory.
      ran = fw::RunProgramCode([&] {
        c.code(name);
        first += second + third;
      });
    }
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(fw::RuntimeUnhandledExceptionCount(), before + (c.ran ? 0 : 1)) << c.name;
    EXPECT_EQ(first, c.ran ? 6 : 1) << c.name;
  }
}

}  // namespace
