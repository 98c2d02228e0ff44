// Test entry: the framework on Qt's offscreen platform, then every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/Runtime.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  // Only the program name: the test runner's flags are not documents to open.
  char* programOnly[] = {argv[0], nullptr};
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  const int result = RUN_ALL_TESTS();
  fw::RuntimePerformFinalizers();
  return result;
}
