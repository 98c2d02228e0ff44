#pragma once

// Framework-internal: the desktop's session message bus (D-Bus).
//
// The toolkit asks libdbus for the session bus as it starts (the menu bar's
// check for a global menu, the accessibility bridge). Where libdbus finds no
// address and no per-user bus it autolaunches through dbus-launch: that takes
// the bus an earlier program of the session registered on the X display, and
// where there is none launches one, a dbus-daemon that outlives the program
// and writes ~/.dbus/session-bus/. So before the toolkit starts, the program
// takes the registered bus itself, or says that there is none.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct xcb_connection_t;

namespace fw::detail {

// The session bus address that says there is none: a transport that libdbus
// does not know, so a connection fails at once, without a launch and without
// a warning from the toolkit.
inline constexpr const char* kNoSessionBus = "disabled:";

// What DBUS_SESSION_BUS_ADDRESS becomes before the toolkit starts; nullopt
// leaves it as it is. Where libdbus would autolaunch (`address` unset or
// empty, and `runtimeDir`, XDG_RUNTIME_DIR, holds no per-user bus: `bus`
// there, a socket of this user's and not a link), the bus registered on the
// display when `display` (DISPLAY) is set and `busOnDisplay` finds one, and
// kNoSessionBus otherwise. `busOnDisplay` is asked only then.
std::optional<std::string> SessionBusAddressToSet(
    const char* address, const char* runtimeDir, const char* display,
    const std::function<std::optional<std::string>()>& busOnDisplay);

// The machine id that libdbus gives dbus-launch: from the first of `files`
// that holds a valid one, in lower case; nullopt where none does.
std::optional<std::string> MachineId(std::span<const char* const> files);

// The X selection under which dbus-launch registers the bus of `user` on the
// machine `machineId`.
std::string SessionBusSelection(std::string_view user, std::string_view machineId);

// A connection to the X display, closed as it goes.
struct DisplayDisconnect {
  void operator()(xcb_connection_t* connection) const;
};
using DisplayConnection = std::unique_ptr<xcb_connection_t, DisplayDisconnect>;

// The address of the session bus that dbus-launch registered on `display` for
// this user and machine, as dbus-launch reads it; nullopt where there is none
// or the display cannot be reached. `connection` keeps the connection it made.
std::optional<std::string> SessionBusOnDisplay(const char* display, DisplayConnection& connection);

// Before the toolkit starts, while no other thread runs: sets
// DBUS_SESSION_BUS_ADDRESS as SessionBusAddressToSet says, for this process
// and the programs it starts. Costs a getenv and at most one lstat; where
// libdbus would autolaunch on a display, also the machine id and the user's
// name, a connection to the display and three round trips.
// NOTE: keep what it returns, the look-up's connection to the display, until
// the toolkit has made its own: an X server whose last client leaves resets
// (which the toolkit's connection then waits for), or with -terminate ends.
[[nodiscard]] DisplayConnection KeepSessionBusFromBeingLaunched();

}  // namespace fw::detail
