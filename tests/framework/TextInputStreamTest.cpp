#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FolderItem.h"
#include "framework/RuntimeException.h"
#include "framework/TextEncoding.h"
#include "framework/TextInputStream.h"
#include "framework/Text_p.h"
#include "support/TestSupport.h"

namespace {

using namespace std::string_literals;
using testing_support::TempDir;
constexpr size_t kBuffer = fw::TextInputStream::kBufferSize;

std::shared_ptr<fw::TextInputStream> Open(const std::filesystem::path& path) {
  auto stream = fw::FolderItem(path.string()).OpenAsTextFile();
  stream->SetEncoding(fw::Encodings().UTF8);
  return stream;
}

std::vector<std::string> AllLines(fw::TextInputStream& stream) {
  std::vector<std::string> lines;
  while (!stream.EndOfFile()) lines.push_back(stream.ReadLine());
  return lines;
}

std::string Repeat(const std::string& text, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) result += text;
  return result;
}

struct LinesCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<LinesCase> LineCases() {
  const std::string a(kBuffer - 1, 'a');
  const std::string b(kBuffer, 'b');
  const std::string c(3 * kBuffer + 5, 'c');
  return {
      {"empty-file", "", {}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"no-final-line-end", "a\nb", {"a", "b"}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lone-cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"lf-cr-is-two-ends", "a\n\rb", {"a", "", "b"}},
      {"blank-lines", "\n\r\n\r", {"", "", ""}},
      {"bom-dropped",
       "\xEF\xBB\xBF"
       "a\nb",
       {"a", "b"}},
      {"bom-only-at-start",
       "a\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"bom-only", "\xEF\xBB\xBF", {""}},
      {"invalid-bytes",
       "\xFF"
       "a\x80\n",
       {"\xEF\xBF\xBD"
        "a\xEF\xBF\xBD"}},
      // Qt's decoder gives one U+FFFD per byte of a cut-off sequence.
      {"truncated-sequence-at-end", "ok\n\xE6\x97", {"ok", "\xEF\xBF\xBD\xEF\xBF\xBD"}},
      {"valid-multibyte", "Zürich;日本;😀\n", {"Zürich;日本;😀"}},
      {"nul-bytes", "a\0b\n"s, {"a\0b"s}},
      {"cr-at-buffer-end-lf-in-next", a + "\r\nx", {a, "x"}},
      {"cr-at-buffer-end-alone", a + "\rx", {a, "x"}},
      {"line-of-exactly-one-buffer", b + "\nx", {b, "x"}},
      {"line-over-several-buffers", c, {c}},
      {"code-point-across-buffers",
       std::string(kBuffer - 1, 'd') + "é\n",
       {std::string(kBuffer - 1, 'd') + "é"}},
      // A line with invalid bytes is decoded a piece at a time; no piece may
      // end inside a sequence, valid or not.
      {"invalid-byte-after-a-long-valid-stretch",
       std::string(kBuffer - 1, 'e') + "é\xFF\n",
       {std::string(kBuffer - 1, 'e') + "é\xEF\xBF\xBD"}},
      {"invalid-line-without-ascii",
       Repeat("é", kBuffer) + "\xC3",
       {Repeat("é", kBuffer) + "\xEF\xBF\xBD"}},
      {"cut-sequence-then-ascii-far-in",
       std::string(kBuffer - 2, 'f') + "\xE6\x97"
                                       "ab\xFF",
       {std::string(kBuffer - 2, 'f') + "\xEF\xBF\xBD\xEF\xBF\xBD"
                                        "ab\xEF\xBF\xBD"}},
  };
}

TEST(TextInputStream, SplitsLinesAndDecodesUtf8) {
  TempDir dir;
  for (const auto& c : LineCases()) {
    auto stream = Open(dir.Write(c.name, c.bytes));
    EXPECT_EQ(AllLines(*stream), c.lines) << c.name;
    // Past the end: "" and still at the end, never a failure.
    EXPECT_EQ(stream->ReadLine(), "") << c.name;
    EXPECT_TRUE(stream->EndOfFile()) << c.name;
  }
}

// A line of gigabytes once took all the memory there was and ended in
// std::bad_alloc; past the limit the stream stops reading and says why. The
// limit holds for the decoded text too, where each invalid byte is three.
TEST(TextInputStream, ALineLongerThanTheLimitRaisesIOExceptionNamingFileLineAndLimit) {
  constexpr size_t kMax = fw::TextInputStream::kMaxLineBytes;
  struct Case {
    std::string name;
    size_t nulBytes;
    std::string end;
  } cases[] = {
      {"bytes-past-the-limit", kMax + 1, ""},
      // Within the limit as read; as text, U+FFFD takes it two bytes past.
      {"text-past-the-limit", kMax - 1, "\x80\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const auto path = dir.Write(c.name, "heading\n");
    // Sparse: NUL bytes, which are characters, not line ends, made at once.
    std::filesystem::resize_file(path, 8 + c.nulBytes);
    std::ofstream(path, std::ios::binary | std::ios::app) << c.end;
    auto stream = Open(path);
    EXPECT_EQ(stream->ReadLine(), "heading") << c.name;
    try {
      stream->ReadLine();
      ADD_FAILURE() << c.name << ": read";
    } catch (const fw::IOException& e) {
      EXPECT_EQ(e.Message(),
                "cannot read " + path.string() +
                    ": line 2 is longer than 256 MiB, the longest line that can be read")
          << c.name;
    }
  }
}

// What Qt's decoder makes of the bytes read whole, as UTF-8.
std::string QtDecodedWhole(std::string_view bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return QString(decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))))
      .toStdString();
}

// Fragments of lines with invalid bytes.
const std::vector<std::string> kFragments = {
    // ASCII, and valid sequences of each length.
    "a", " ", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",
    // Sequences cut off, overlong, a surrogate, past U+10FFFF.
    "\xC3", "\xE6\x97", "\xF0\x9F\x98", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80",
    "\xF4\x90\x80\x80",
    // Lone continuation bytes, bytes that never start a sequence.
    "\x80", "\xBF", "\xF5", "\xFF",
    // A byte-order mark, which is text inside a line.
    "\xEF\xBB\xBF"};

std::string RandomBytes(std::mt19937& random, size_t fragments) {
  std::string bytes;
  for (size_t i = 0; i < fragments; ++i) bytes += kFragments[random() % kFragments.size()];
  return bytes;
}

// Bytes that are not UTF-8 are decoded a piece at a time, each piece cut where
// no sequence can cross; the text must be what Qt makes of the bytes whole,
// wherever the cuts fall. Small pieces put a cut next to every byte.
TEST(DecodedUtf8, EqualsQtsDecodeOfTheWholeWhereverThePiecesEnd) {
  int disagreements = 0;
  std::string first;
  auto check = [&](std::string_view bytes, size_t piece) {
    if (fw::detail::DecodedUtf8(bytes, SIZE_MAX, 0, piece) == QtDecodedWhole(bytes)) return;
    if (disagreements++ == 0) {
      for (unsigned char c : bytes) first += std::to_string(c) + " ";
      first += "in pieces of " + std::to_string(piece);
    }
  };
  // Every string of up to five of these bytes: ASCII, continuation bytes
  // from each end of their range, and lead bytes of each length.
  const std::string alphabet = "a\x80\x9F\xBF\xC3\xE0\xED\xF0\xF4\xFF";
  std::string bytes;
  auto every = [&](auto& self, size_t length) -> void {
    for (size_t piece = 1; piece <= 4; ++piece) check(bytes, piece);
    if (length == 5) return;
    for (char c : alphabet) {
      bytes.push_back(c);
      self(self, length + 1);
      bytes.pop_back();
    }
  };
  every(every, 0);
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = RandomBytes(random, 1 + random() % 60);
    for (size_t piece = 1; piece <= 9; ++piece) check(text, piece);
    check(text, fw::detail::kDecodePieceBytes);
  }
  EXPECT_EQ(disagreements, 0) << "first: " << first;
}

TEST(DecodedUtf8, NothingWhenTheTextWouldPassTheLimit) {
  struct Case {
    std::string name;
    std::string bytes;
    size_t maxBytes;
    std::optional<std::string> text;
  } cases[] = {
      {"invalid-bytes-grow-to-the-limit", "\x80\x80", 6, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"one-byte-past-the-limit", "\x80\x80", 5, std::nullopt},
      {"valid-sequences-count-as-they-are", "\xC3\xA9\xFF", 5, "\xC3\xA9\xEF\xBF\xBD"},
      {"past-the-limit-at-the-end", "abcdefgh\xFF", 10, std::nullopt},
      {"empty", "", 0, ""},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t{1}, fw::detail::kDecodePieceBytes}) {
      EXPECT_EQ(fw::detail::DecodedUtf8(c.bytes, c.maxBytes, 0, piece), c.text)
          << c.name << " in pieces of " << piece;
    }
  }
}

// The stream's own pieces: a line over several of them reads as Qt decodes it
// whole.
TEST(TextInputStream, ALongLineWithInvalidBytesReadsAsQtDecodesItWhole) {
  std::mt19937 random(11);
  const std::string line = RandomBytes(random, 2 * fw::detail::kDecodePieceBytes);
  ASSERT_GT(line.size(), 3 * fw::detail::kDecodePieceBytes);
  TempDir dir;
  auto stream = Open(dir.Write("line.txt", "a\n" + line + "\nb"));
  EXPECT_EQ(AllLines(*stream), (std::vector<std::string>{"a", QtDecodedWhole(line), "b"}));
}

// The offset of the descriptor that the process holds open on `path`.
off_t OffsetOfOpenFile(const std::filesystem::path& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == path) {
      return lseek(std::stoi(entry.path().filename().string()), 0, SEEK_CUR);
    }
  }
  return -1;
}

TEST(TextInputStream, ReadsNoMoreThanTheLinesNeedPlusOneBuffer) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; bytes.size() < 16 * kBuffer; ++i) bytes += "line " + std::to_string(i) + "\n";
  const auto path = dir.Write("big.txt", bytes);
  auto stream = Open(path);
  EXPECT_EQ(stream->ReadLine(), "line 0");
  EXPECT_LE(OffsetOfOpenFile(path), static_cast<off_t>(kBuffer));
  for (int i = 1; i <= 1001; ++i) stream->ReadLine();
  EXPECT_EQ(stream->ReadLine(), "line 1002");
  const off_t needed = static_cast<off_t>(bytes.find("line 1003\n"));
  EXPECT_LE(OffsetOfOpenFile(path), needed + static_cast<off_t>(kBuffer));
}

TEST(FolderItem, OpensOnlyRegularFilesAndNamesPathAndReason) {
  TempDir dir;
  const auto fifo = dir.path() / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"missing", (dir.path() / "missing.csv").string(), "No such file or directory"},
      {"directory", dir.path().string(), "folder"},
      {"fifo-without-writer", fifo.string(), "pipe"},
      {"device", "/dev/zero", "device"},
  };
  for (const auto& c : cases) {
    try {
      fw::FolderItem(c.path).OpenAsTextFile();
      ADD_FAILURE() << c.name << ": opened";
    } catch (const fw::IOException& e) {
      EXPECT_NE(e.Message().find(c.path), std::string::npos) << c.name << ": " << e.Message();
      EXPECT_NE(e.Message().find(c.reason), std::string::npos) << c.name << ": " << e.Message();
    }
  }
}

// Opening a pipe only to refuse it let a writer waiting on it go on, which then
// died of SIGPIPE when the pipe was closed again. A pipe is refused unopened.
TEST(FolderItem, RefusesAPipeWithoutOpeningIt) {
  TempDir dir;
  const auto fifo = dir.path() / "pipe.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, fifo.c_str(), IN_OPEN | IN_CLOSE), 0);
  EXPECT_THROW(fw::FolderItem(fifo.string()).OpenAsTextFile(), fw::IOException);
  alignas(inotify_event) char events[4096];
  EXPECT_EQ(read(watch, events, sizeof events), -1) << "the pipe was opened";
  close(watch);
}

TEST(FolderItem, NameShowsBytesThatAreNotUtf8AsReplacementCharacters) {
  EXPECT_EQ(fw::FolderItem("/tmp/caf\xE9.csv").Name(), "caf\xEF\xBF\xBD.csv");
  EXPECT_EQ(fw::FolderItem("/tmp/caf\xE9.csv").NativePath(), "/tmp/caf\xE9.csv");
}

TEST(TextInputStream, ReadFailureRaisesIOException) {
  // A "regular" file whose reads fail: offset 0 of the process's memory is unmapped.
  auto stream = fw::FolderItem("/proc/self/mem").OpenAsTextFile();
  EXPECT_THROW(stream->ReadLine(), fw::IOException);
}

TEST(TextInputStream, MisuseRaises) {
  TempDir dir;
  auto stream = Open(dir.Write("a.txt", "a\n"));
  EXPECT_THROW(stream->SetEncoding(nullptr), fw::NilObjectException);
  stream->Close();
  stream->Close();
  EXPECT_TRUE(stream->EndOfFile());
  EXPECT_THROW(stream->ReadLine(), fw::IOException);
}

TEST(FolderItem, NameIsTheLastPathComponent) {
  EXPECT_EQ(fw::FolderItem("/tmp/data.csv").Name(), "data.csv");
  EXPECT_EQ(fw::FolderItem("data.csv").Name(), "data.csv");
  EXPECT_EQ(fw::FolderItem("/tmp/folder/").Name(), "folder");
  EXPECT_EQ(fw::FolderItem("/tmp/Zürich 1.csv").Name(), "Zürich 1.csv");
}

}  // namespace
