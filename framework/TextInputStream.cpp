#include "framework/TextInputStream.h"

#include <unistd.h>

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "framework/ClassInfo.h"
#include "framework/RuntimeException.h"
#include "framework/TextEncoding.h"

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
      buffer_(std::make_unique<char[]>(kBufferSize)) {}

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

// Eight bytes at a time: most lines are plain ASCII and skip the decoder.
bool IsAscii(const std::string& bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  uint64_t high = 0;
  for (; end - p >= 8; p += 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    high |= word;
  }
  for (; p != end; ++p) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ull) == 0;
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
  if (firstLine_) {
    firstLine_ = false;
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  }
  if (IsAscii(line)) return line;
  // Stateless: a sequence cut off at the line's end becomes U+FFFD instead of
  // waiting for bytes that never come. A U+FEFF opening a later line is text.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QString text = decoder.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
  return text.toStdString();
}

}  // namespace fw
