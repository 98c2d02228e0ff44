#include "framework/TextInputStream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "framework/ClassInfo.h"
#include "framework/RuntimeException.h"
#include "framework/TextEncoding.h"
#include "framework/Text_p.h"

namespace fw {

const ClassInfo& TextInputStream::StaticClass() {
  static const ClassInfo& cls =
      RegisterClass({.name = "TextInputStream", .base = &Object::StaticClass()});
  return cls;
}

TextInputStream::TextInputStream(int fd, std::string path)
    : fd_(fd),
      path_(std::move(path)),
      encoding_(Encodings().UTF8),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::SetEncoding(std::shared_ptr<TextEncoding> encoding) {
  Require(encoding, "the encoding");
  if (encoding->InternetName() != "UTF-8") {
    throw UnsupportedFormatException("text files are read as UTF-8 only, not " +
                                     encoding->InternetName());
  }
  encoding_ = std::move(encoding);
}

void TextInputStream::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  pos_ = len_ = 0;
  nextLf_ = nextCr_ = -1;
  atEnd_ = true;
}

bool TextInputStream::Fill() {
  pos_ = len_ = 0;
  nextLf_ = nextCr_ = -1;
  if (atEnd_) return false;
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get(), kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    throw IOException("cannot read " + path_ + ": " + std::strerror(error));
  }
  len_ = static_cast<size_t>(got);
  if (got == 0) atEnd_ = true;
  return got > 0;
}

bool TextInputStream::EndOfFile() {
  if (pos_ < len_) return false;
  if (fd_ < 0) return true;
  return !Fill();
}

namespace {

IOException LineTooLong(const std::string& path, int64_t line) {
  return IOException("cannot read " + path + ": line " + std::to_string(line) + " is longer than " +
                     std::to_string(TextInputStream::kMaxLineBytes >> 20) +
                     " MiB, the longest line that can be read");
}

// The first byte at or after `from` equal to `c`, or `end`.
const char* Find(const char* from, const char* end, char c) {
  if (from == end) return end;
  const void* hit = std::memchr(from, c, static_cast<size_t>(end - from));
  return hit ? static_cast<const char*>(hit) : end;
}

}  // namespace

std::string TextInputStream::ReadLine() {
  if (fd_ < 0) throw IOException("cannot read " + path_ + ": the stream is closed");
  // Split on bytes first and decode the whole line afterwards, so a code point
  // across two buffers is never cut.
  std::string line;
  ++lineNumber_;
  for (;;) {
    if (pos_ == len_ && !Fill()) break;
    const char* start = buffer_.get() + pos_;
    const char* end = buffer_.get() + len_;
    // Where the next LF and the next CR lie is kept between calls, so a file
    // that uses only one of the two is not searched to the buffer's end for
    // the other on every line.
    const auto here = static_cast<ptrdiff_t>(pos_);
    if (nextLf_ < here) nextLf_ = Find(start, end, '\n') - buffer_.get();
    if (nextCr_ < here) nextCr_ = Find(start, end, '\r') - buffer_.get();
    const char* found = buffer_.get() + std::min(nextLf_, nextCr_);
    if (line.size() + static_cast<size_t>(found - start) > kMaxLineBytes) {
      throw LineTooLong(path_, lineNumber_);
    }
    line.append(start, found);
    if (found == end) {
      pos_ = len_;
      continue;
    }
    pos_ = static_cast<size_t>(found - buffer_.get()) + 1;
    if (*found == '\r') {
      // CR LF is one line end, also when the LF starts the next buffer.
      if (pos_ == len_) Fill();
      if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
    }
    break;
  }
  if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  // Valid text, nearly every line of nearly every file, is returned as it was
  // read; only a line with bytes that are not UTF-8 goes through the decoder.
  if (detail::IsValidUtf8(line)) return line;
  // Each invalid byte becomes three as U+FFFD: the limit holds for the text
  // too, before the text takes any memory. A buffer's room to spare lets the
  // one who keeps a long line put a little in front of it in place (a list
  // puts the row's first cells there) rather than copy it; room never
  // written takes no memory.
  std::optional<std::string> text = detail::DecodedUtf8(line, kMaxLineBytes, kBufferSize);
  if (!text) throw LineTooLong(path_, lineNumber_);
  return std::move(*text);
}

}  // namespace fw
