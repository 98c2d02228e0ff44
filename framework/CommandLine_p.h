#pragma once

// Framework-internal: the documents named on the launch command line.

#include <string>
#include <vector>

#include "framework/Runtime.h"

namespace fw::detail {

// The launch arguments after the program name, as UTF-8.
std::vector<std::string> DocumentsOf(const CommandLine& commandLine);

}  // namespace fw::detail
