// Which session bus the toolkit, started now, gets: where libdbus would
// autolaunch, the one registered on the X display, or else an address that
// fails at once, so that none is launched.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/SessionBus_p.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// A listening socket at that path, as a running bus has, closed and removed
// with the guard.
class BusSocket {
 public:
  explicit BusSocket(const std::filesystem::path& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bound_ = fd_ >= 0 && path.string().size() < sizeof(address.sun_path) &&
             ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
             ::listen(fd_, 1) == 0;
  }
  ~BusSocket() {
    if (fd_ >= 0) ::close(fd_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  bool bound() const { return bound_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool bound_ = false;
};

TEST(SessionBus, IsTheRegisteredOneOrNoneWhereLibdbusWouldAutolaunch) {
  TempDir dir;
  const auto withSocket = dir.path() / "socket";
  const auto withFile = dir.path() / "file";
  const auto withLink = dir.path() / "link";
  const auto empty = dir.path() / "empty";
  for (const auto& folder : {withSocket, withFile, withLink, empty}) {
    std::filesystem::create_directory(folder);
  }
  BusSocket socket(withSocket / "bus");
  ASSERT_TRUE(socket.bound());
  dir.Write("file/bus", "");
  // libdbus takes no link, even to the user's own bus.
  std::filesystem::create_symlink(withSocket / "bus", withLink / "bus");

  const std::string socketDir = withSocket.string(), fileDir = withFile.string(),
                    linkDir = withLink.string(), emptyDir = empty.string();
  const char* registered = "unix:path=/tmp/dbus-Ab12Cd34,guid=0123456789abcdef0123456789abcdef";
  const struct {
    const char* name;
    const char* address;     // DBUS_SESSION_BUS_ADDRESS; nullptr: unset
    const char* runtimeDir;  // XDG_RUNTIME_DIR; nullptr: unset
    const char* display;     // DISPLAY; nullptr: unset
    const char* onDisplay;   // the bus registered there; nullptr: none
    const char* set;         // what the address becomes; nullptr: left as it is
    bool lookedUp;           // whether the display was asked
  } cases[] = {
      {"address-given", "unix:path=/run/user/1000/bus", nullptr, nullptr, nullptr, nullptr, false},
      {"address-given-socket-present", "unix:abstract=/tmp/dbus-x", socketDir.c_str(), nullptr,
       nullptr, nullptr, false},
      {"socket-present", nullptr, socketDir.c_str(), nullptr, nullptr, nullptr, false},
      {"empty-address-socket-present", "", socketDir.c_str(), nullptr, nullptr, nullptr, false},
      {"neither", nullptr, nullptr, nullptr, nullptr, "disabled:", false},
      {"runtime-dir-without-bus", nullptr, emptyDir.c_str(), nullptr, nullptr, "disabled:", false},
      {"empty-address-no-socket", "", emptyDir.c_str(), nullptr, nullptr, "disabled:", false},
      {"bus-is-a-plain-file", nullptr, fileDir.c_str(), nullptr, nullptr, "disabled:", false},
      {"bus-is-a-link-to-a-socket", nullptr, linkDir.c_str(), nullptr, nullptr, "disabled:", false},
      // The display is asked only where libdbus would autolaunch.
      {"address-given-bus-on-display", "unix:path=/run/user/1000/bus", nullptr, ":0", registered,
       nullptr, false},
      {"socket-present-bus-on-display", nullptr, socketDir.c_str(), ":0", registered, nullptr,
       false},
      {"bus-on-display", nullptr, emptyDir.c_str(), ":0", registered, registered, true},
      {"empty-address-bus-on-display", "", nullptr, "localhost:10.0", registered, registered, true},
      {"link-bus-on-display", nullptr, linkDir.c_str(), ":1", registered, registered, true},
      {"none-on-display", nullptr, emptyDir.c_str(), ":0", nullptr, "disabled:", true},
      {"empty-address-on-display", nullptr, emptyDir.c_str(), ":0", "", "disabled:", true},
      {"empty-display", nullptr, emptyDir.c_str(), "", registered, "disabled:", false},
  };
  for (const auto& c : cases) {
    bool lookedUp = false;
    const auto busOnDisplay = [&]() -> std::optional<std::string> {
      lookedUp = true;
      if (!c.onDisplay) return std::nullopt;
      return c.onDisplay;
    };
    const auto set =
        fw::detail::SessionBusAddressToSet(c.address, c.runtimeDir, c.display, busOnDisplay);
    EXPECT_EQ(set, c.set ? std::optional<std::string>(c.set) : std::nullopt) << c.name;
    EXPECT_EQ(lookedUp, c.lookedUp) << c.name;
  }
}

// dbus-launch registers the bus under a selection named after the user and
// the machine id that libdbus read from its own file, else the system's.
TEST(SessionBus, IsLookedForUnderTheNameDbusLaunchRegistersItUnder) {
  TempDir dir;
  const struct {
    const char* name;
    const char* dbusFile;    // nullptr: missing
    const char* systemFile;  // nullptr: missing
    const char* id;          // nullptr: none
  } cases[] = {
      {"own-file-first", "3d1219c7c4c5404aaa1f6d2a48adfda4\n", "ffffffffffffffffffffffffffffffff\n",
       "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"blanks-and-capitals", "  ABCDEF0123456789abcdef0123456789 \n\n", nullptr,
       "abcdef0123456789abcdef0123456789"},
      {"tab-and-crlf", "\t0123456789abcdef0123456789abcdef\r\n", nullptr,
       "0123456789abcdef0123456789abcdef"},
      {"own-file-missing", nullptr, "3d1219c7c4c5404aaa1f6d2a48adfda4\n",
       "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"own-file-too-short", "xyz\n", "3d1219c7c4c5404aaa1f6d2a48adfda4",
       "3d1219c7c4c5404aaa1f6d2a48adfda4"},
      {"own-file-too-long", "3d1219c7c4c5404aaa1f6d2a48adfda4a\n",
       "ffffffffffffffffffffffffffffffff", "ffffffffffffffffffffffffffffffff"},
      {"own-file-with-dashes", "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4\n",
       "ffffffffffffffffffffffffffffffff", "ffffffffffffffffffffffffffffffff"},
      {"own-file-not-hex", "3d1219c7c4c5404aZa1f6d2a48adfda4\n", "ffffffffffffffffffffffffffffffff",
       "ffffffffffffffffffffffffffffffff"},
      {"both-empty", "", "\n", nullptr},
      {"both-missing", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::string dbusFile = (dir.path() / (std::string(c.name) + ".dbus")).string();
    const std::string systemFile = (dir.path() / (std::string(c.name) + ".system")).string();
    if (c.dbusFile) dir.Write(std::string(c.name) + ".dbus", c.dbusFile);
    if (c.systemFile) dir.Write(std::string(c.name) + ".system", c.systemFile);
    const char* const files[] = {dbusFile.c_str(), systemFile.c_str()};
    EXPECT_EQ(fw::detail::MachineId(files), c.id ? std::optional<std::string>(c.id) : std::nullopt)
        << c.name;
  }
  EXPECT_EQ(fw::detail::SessionBusSelection("alice", "3d1219c7c4c5404aaa1f6d2a48adfda4"),
            "_DBUS_SESSION_BUS_SELECTION_alice_3d1219c7c4c5404aaa1f6d2a48adfda4");
}

}  // namespace
