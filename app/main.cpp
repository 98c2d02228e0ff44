// Temporary entry until the start-up sequence lands.
#include "framework/Runtime.h"

int main(int argc, char** argv) {
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{argc, argv}, 0);
  return 0;
}
