#include "framework/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/ClassInfo.h"
#include "framework/RuntimeException.h"
#include "framework/TextInputStream.h"

namespace fw {

const ClassInfo& FolderItem::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "FolderItem", .base = &Object::StaticClass(), .create = Factory<FolderItem>()});
  return cls;
}

FolderItem::FolderItem(std::string path) : path_(std::move(path)) {}

std::string FolderItem::Name() const {
  std::string_view path = path_;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos || path.size() == 1
                         ? path
                         : path.substr(slash + 1));
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

}  // namespace

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
  if (path_.empty()) throw IOException("cannot open a file without a path");
  // O_NONBLOCK: opening a pipe that nobody writes to must not block; only
  // regular files are read, and for those the flag changes nothing.
  int fd;
  do {
    fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    throw IOException("cannot open " + path_ + ": " + std::strerror(error));
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    throw IOException("cannot open " + path_ + ": " + std::strerror(error));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    throw IOException("cannot open " + path_ + " as a text file: " + KindOf(status.st_mode));
  }
  return std::make_shared<TextInputStream>(fd, path_);
}

}  // namespace fw
