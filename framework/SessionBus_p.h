#pragma once

// Framework-internal: the desktop's session message bus (D-Bus).
//
// The toolkit asks libdbus for the session bus as it starts (the menu bar's
// check for a global menu, the accessibility bridge). Where libdbus finds no
// bus it launches one through dbus-launch, when that is installed: a
// dbus-daemon that outlives the program and writes ~/.dbus/session-bus/. So
// where there is no bus, the program says so before the toolkit starts.

namespace fw::detail {

// The session bus address that says there is none: a transport that libdbus
// does not know, so a connection fails at once, without a launch and without
// a warning from the toolkit.
inline constexpr const char* kNoSessionBus = "disabled:";

// Whether libdbus, asked for the session bus, would launch one: `address`
// (DBUS_SESSION_BUS_ADDRESS) is unset or empty, and `runtimeDir`
// (XDG_RUNTIME_DIR) holds no per-user bus that libdbus takes, which is `bus`
// there when it is a socket of this user's, not a link.
bool SessionBusWouldBeLaunched(const char* address, const char* runtimeDir);

// Before the toolkit starts, while no other thread runs: where a session bus
// would be launched, sets DBUS_SESSION_BUS_ADDRESS to kNoSessionBus for this
// process and the programs it starts. Costs a getenv and at most one lstat.
void KeepSessionBusFromBeingLaunched();

}  // namespace fw::detail
