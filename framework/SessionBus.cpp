#include "framework/SessionBus_p.h"

#include <cstdlib>
#include <string>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::detail {

#if !defined(_WIN32) && !defined(__APPLE__)

// libdbus's own rule, so the two never disagree: an empty address counts as
// none, and the per-user bus is looked at with lstat.
bool SessionBusWouldBeLaunched(const char* address, const char* runtimeDir) {
  if (address && *address) return false;
  if (!runtimeDir) return true;
  struct stat bus {};
  const std::string path = std::string(runtimeDir) + "/bus";
  if (::lstat(path.c_str(), &bus) != 0) return true;
  return !S_ISSOCK(bus.st_mode) || bus.st_uid != ::getuid();
}

void KeepSessionBusFromBeingLaunched() {
  if (SessionBusWouldBeLaunched(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                                std::getenv("XDG_RUNTIME_DIR"))) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, /*overwrite=*/1);
  }
}

#else

// On Windows and macOS the toolkit does not use D-Bus.
bool SessionBusWouldBeLaunched(const char*, const char*) { return false; }
void KeepSessionBusFromBeingLaunched() {}

#endif

}  // namespace fw::detail
