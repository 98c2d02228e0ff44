#include "framework/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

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
  const std::string_view name =
      slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
  // The name is text from here on: bytes of the file system's encoding that
  // do not decode become U+FFFD.
  return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())))
      .toStdString();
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
  auto fail = [&](const std::string& reason) -> IOException {
    return IOException("cannot open " + path_ + ": " + reason);
  };
  // What the path names is looked at before it is opened: opening a pipe,
  // even only to refuse it, lets a writer waiting on it go on (to die of
  // SIGPIPE when it is closed again), and opening a device can act on it.
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) throw fail(std::strerror(errno));
  if (!S_ISREG(named.st_mode)) {
    throw IOException("cannot open " + path_ + " as a text file: " + KindOf(named.st_mode));
  }
  // O_NONBLOCK: should a pipe take the file's place in between, opening it
  // does not wait for a writer; the check below then refuses it.
  int fd;
  do {
    fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw fail(std::strerror(errno));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    throw fail(std::strerror(error));
  }
  if (!S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
    ::close(fd);
    throw fail("it was replaced while it was being opened");
  }
  return std::make_shared<TextInputStream>(fd, path_);
}

}  // namespace fw
