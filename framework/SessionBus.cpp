#include "framework/SessionBus_p.h"

#include <cstdlib>
#include <string>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#endif

namespace fw::detail {

std::string SessionBusSelection(std::string_view user, std::string_view machineId) {
  std::string name = "_DBUS_SESSION_BUS_SELECTION_";
  name.append(user).append("_").append(machineId);
  return name;
}

#if !defined(_WIN32) && !defined(__APPLE__)

namespace {

// libdbus's own rule, so the two never disagree: an empty address counts as
// none, and the per-user bus is looked at with lstat.
bool SessionBusIsAutolaunched(const char* address, const char* runtimeDir) {
  if (address && *address) return false;
  if (!runtimeDir) return true;
  struct stat bus {};
  const std::string path = std::string(runtimeDir) + "/bus";
  if (::lstat(path.c_str(), &bus) != 0) return true;
  return !S_ISSOCK(bus.st_mode) || bus.st_uid != ::getuid();
}

// libdbus's order: its own file first, then the system's.
constexpr const char* kMachineIdFiles[] = {"/var/lib/dbus/machine-id", "/etc/machine-id"};

std::optional<std::string> FileContents(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string contents;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, n);
  ::close(fd);
  if (n < 0) return std::nullopt;
  return contents;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// As libdbus reads a machine id file: blanks around it dropped, then exactly
// 32 hex digits, which it decodes and passes on encoded again, in lower case.
std::optional<std::string> MachineIdFrom(std::string_view contents) {
  constexpr std::string_view kBlank = " \t\r\n";
  const auto first = contents.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return std::nullopt;
  contents = contents.substr(first, contents.find_last_not_of(kBlank) + 1 - first);
  if (contents.size() != 32) return std::nullopt;
  std::string id;
  for (const char c : contents) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    id += "0123456789abcdef"[digit];
  }
  return id;
}

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

}  // namespace

std::optional<std::string> SessionBusAddressToSet(
    const char* address, const char* runtimeDir, const char* display,
    const std::function<std::optional<std::string>()>& busOnDisplay) {
  if (!SessionBusIsAutolaunched(address, runtimeDir)) return std::nullopt;
  // Without a display libdbus neither looks for a bus nor launches one.
  if (display && *display) {
    auto registered = busOnDisplay();
    if (registered && !registered->empty()) return registered;
  }
  return std::string(kNoSessionBus);
}

std::optional<std::string> MachineId(std::span<const char* const> files) {
  for (const char* file : files) {
    if (const auto contents = FileContents(file)) {
      if (auto id = MachineIdFrom(*contents)) return id;
    }
  }
  return std::nullopt;
}

// dbus-launch --autolaunch's rule: the owner of the selection named after the
// user (getpwuid's name for the real user id) and the machine id holds the
// address in its property _DBUS_SESSION_BUS_ADDRESS, a STRING of 8-bit items
// read whole in at most 1024 32-bit units; what it holds up to a NUL is the
// address. No owner: dbus-launch would launch a bus, which the program does
// not; anything else amiss: dbus-launch fails, and there is no bus either.
// Only the server answers these requests, never another client (no selection
// is converted), so the look-up waits on nothing that the toolkit's own
// connection, made next, would not wait on too.
std::optional<std::string> SessionBusOnDisplay(const char* display, DisplayConnection& connection) {
  const auto machineId = MachineId(kMachineIdFiles);
  const passwd* user = ::getpwuid(::getuid());
  if (!machineId || !user) return std::nullopt;
  connection.reset(xcb_connect(display, nullptr));
  xcb_connection_t* c = connection.get();
  if (xcb_connection_has_error(c)) {
    connection.reset();
    return std::nullopt;
  }

  // Atoms that do not exist yet mean that nothing was registered; asking only
  // for existing ones leaves none behind on the server.
  const std::string selectionName = SessionBusSelection(user->pw_name, *machineId);
  constexpr std::string_view kAddressName = "_DBUS_SESSION_BUS_ADDRESS";
  const auto selectionCookie = xcb_intern_atom(
      c, /*only_if_exists=*/1, static_cast<uint16_t>(selectionName.size()), selectionName.data());
  const auto addressCookie = xcb_intern_atom(
      c, /*only_if_exists=*/1, static_cast<uint16_t>(kAddressName.size()), kAddressName.data());
  const ReplyPtr<xcb_intern_atom_reply_t> selection(
      xcb_intern_atom_reply(c, selectionCookie, nullptr));
  const ReplyPtr<xcb_intern_atom_reply_t> addressAtom(
      xcb_intern_atom_reply(c, addressCookie, nullptr));
  if (!selection || selection->atom == XCB_ATOM_NONE || !addressAtom ||
      addressAtom->atom == XCB_ATOM_NONE) {
    return std::nullopt;
  }

  const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection->atom), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;

  const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
      c,
      xcb_get_property(c, /*_delete=*/0, owner->owner, addressAtom->atom, XCB_ATOM_STRING, 0, 1024),
      nullptr));
  if (!property || property->type != XCB_ATOM_STRING || property->format != 8 ||
      property->bytes_after != 0) {
    return std::nullopt;
  }
  const auto* value = static_cast<const char*>(xcb_get_property_value(property.get()));
  const auto length = static_cast<size_t>(xcb_get_property_value_length(property.get()));
  return std::string(value, ::strnlen(value, length));
}

// Where a bus is registered on the display, the program takes its address
// rather than leaving libdbus to find it: libdbus would start dbus-launch to
// read it, and dbus-launch launches a bus where the registered one has gone
// in the meantime. The programs this one starts get the same bus.
DisplayConnection KeepSessionBusFromBeingLaunched() {
  const char* display = std::getenv("DISPLAY");
  DisplayConnection connection;
  const auto address = SessionBusAddressToSet(
      std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"), display,
      [&] { return SessionBusOnDisplay(display, connection); });
  if (address) ::setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), /*overwrite=*/1);
  return connection;
}

void DisplayDisconnect::operator()(xcb_connection_t* connection) const {
  xcb_disconnect(connection);
}

#else

// On Windows and macOS the toolkit does not use D-Bus.
std::optional<std::string> SessionBusAddressToSet(
    const char*, const char*, const char*, const std::function<std::optional<std::string>()>&) {
  return std::nullopt;
}
std::optional<std::string> MachineId(std::span<const char* const>) { return std::nullopt; }
std::optional<std::string> SessionBusOnDisplay(const char*, DisplayConnection&) {
  return std::nullopt;
}
void DisplayDisconnect::operator()(xcb_connection_t*) const {}
DisplayConnection KeepSessionBusFromBeingLaunched() { return {}; }

#endif

}  // namespace fw::detail
