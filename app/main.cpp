// The C runtime's entry: hands the launch arguments to ProgramMain unchanged
// (on Linux the argument vector itself, so no file name is re-split) and
// returns its exit code.
#include "app/ProgramMain.h"

#ifdef _WIN32
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, PWSTR commandLine,
                    int showCommand) {
  return ProgramMain(instance, previousInstance, fw::CommandLine{commandLine}, showCommand);
}
#else
int main(int argc, char** argv) {
  return ProgramMain(nullptr, nullptr, fw::CommandLine{argc, argv}, 0);
}
#endif
