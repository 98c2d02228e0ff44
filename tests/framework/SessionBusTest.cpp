// Whether the toolkit, started now, would launch a session bus of its own: the
// start-up gives it an address that fails at once exactly then.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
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

TEST(SessionBus, IsLaunchedOnlyWithoutAnAddressAndWithoutTheUsersBusSocket) {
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
  const struct {
    const char* name;
    const char* address;     // DBUS_SESSION_BUS_ADDRESS; nullptr: unset
    const char* runtimeDir;  // XDG_RUNTIME_DIR; nullptr: unset
    bool launched;
  } cases[] = {
      {"address-given", "unix:path=/run/user/1000/bus", nullptr, false},
      {"address-given-socket-present", "unix:abstract=/tmp/dbus-x", socketDir.c_str(), false},
      {"socket-present", nullptr, socketDir.c_str(), false},
      {"empty-address-socket-present", "", socketDir.c_str(), false},
      {"neither", nullptr, nullptr, true},
      {"runtime-dir-without-bus", nullptr, emptyDir.c_str(), true},
      {"empty-address-no-socket", "", emptyDir.c_str(), true},
      {"bus-is-a-plain-file", nullptr, fileDir.c_str(), true},
      {"bus-is-a-link-to-a-socket", nullptr, linkDir.c_str(), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::detail::SessionBusWouldBeLaunched(c.address, c.runtimeDir), c.launched) << c.name;
  }
}

}  // namespace
