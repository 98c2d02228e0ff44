#include "framework/TextInputStream.h"

#include <unistd.h>

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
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
  atEnd_ = true;
}

bool TextInputStream::Fill() {
  pos_ = len_ = 0;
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

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
    const char* found = std::find_if(start, end, [](char c) { return c == '\n' || c == '\r'; });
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
