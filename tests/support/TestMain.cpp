// Test entry: the framework on Qt's offscreen platform, then every test, each
// in a run of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/Runtime.h"

namespace {

char* programOnly[] = {nullptr, nullptr};

// Each test is a run of the program inside the harness's: whatever it opens
// or makes (windows, the application object, its menu bar) ends with it, so
// the tests pass in any order and all in one process.
class RunPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { fw::RuntimePerformFinalizers(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  // Only the program name: the test runner's flags are not documents to open.
  programOnly[0] = argv[0];
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunPerTest);
  const int result = RUN_ALL_TESTS();
  fw::RuntimePerformFinalizers();
  return result;
}
