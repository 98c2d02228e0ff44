#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Object.h"

namespace fw {

class TextEncoding;

// Reads a text file line by line, reading no more of the file than the lines
// asked for need (plus at most one buffer):
//   auto stream = item->OpenAsTextFile();
//   stream->SetEncoding(fw::Encodings().UTF8);
//   while (!stream->EndOfFile()) Use(stream->ReadLine());
// A line ends at LF, CR LF or a lone CR; a leading byte-order mark is
// dropped; bytes that are not UTF-8 read as U+FFFD; past the end ReadLine
// gives "". A failed read, or a line longer than kMaxLineBytes as read or as
// text (where an invalid byte is three), raises IOException.
class TextInputStream : public Object {
  FW_CLASS()
 public:
  // Takes over an open descriptor of a regular file (FolderItem opens them).
  TextInputStream(int fd, std::string path);
  ~TextInputStream() override;

  std::shared_ptr<TextEncoding> Encoding() const { return encoding_; }
  void SetEncoding(std::shared_ptr<TextEncoding> encoding);

  // The next line without its line end.
  std::string ReadLine();
  // True when no text remains to be read.
  bool EndOfFile();
  void Close();

  static constexpr size_t kBufferSize = 64 * 1024;
  // A longer line, or one whose text is longer, raises IOException naming the
  // file, the line and this limit, instead of taking all the memory there is.
  static constexpr size_t kMaxLineBytes = size_t{256} << 20;

 private:
  bool Fill();  // false at the end of the file

  int fd_;
  std::string path_;
  std::shared_ptr<TextEncoding> encoding_;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0, len_ = 0;
  // Offsets of the next LF and CR at or after pos_ (len_ when none); below
  // pos_ (-1 after a refill) they are not known yet.
  ptrdiff_t nextLf_ = -1, nextCr_ = -1;
  bool atEnd_ = false;
  int64_t lineNumber_ = 0;  // lines read so far, the one being read included
};

}  // namespace fw
