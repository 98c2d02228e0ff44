// Feeds arbitrary bytes to the text stream and to the loader. Besides the
// sanitizers' findings it checks what must hold for any file: lines carry no
// line ends and are valid UTF-8, and the list gets 1 to 1001 numbered rows.
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "framework/Text_p.h"
#include "framework/TextEncoding.h"
#include "framework/TextInputStream.h"
#include "windows/Window1.h"

namespace {

class SilentPlatform final : public fw::PlatformServices {
 public:
  std::string ChooseFileToOpen(std::string_view, const std::vector<std::string>&) override {
    return {};
  }
  void ShowMessage(std::string_view text) override {
    if (text != "Not a valid CSV file.") __builtin_trap();
  }
  void ShowURL(std::string_view) override {}
};

std::string& FilePath() {
  static std::string path = "/tmp/tabulet-fuzz-" + std::to_string(getpid()) + ".csv";
  return path;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsValidUtf8(const std::string& text) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  (void)decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return !decoder.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static char* programOnly[] = {(*argv)[0], nullptr};
  fw::RuntimeInit(nullptr, nullptr, fw::CommandLine{1, programOnly}, 0);
  fw::SetPlatform(std::make_unique<SilentPlatform>());
  Window1::Instance();
  // libFuzzer ends a good run with exit(0) (its failures end with _Exit or
  // abort). Tearing the toolkit down from exit handlers crashes inside Qt's
  // own globals, so a finished run leaves at once.
  std::atexit([] {
    std::remove(FilePath().c_str());
    std::_Exit(0);
  });
  (void)argc;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The stream's own check of UTF-8 agrees with Qt's validator on any bytes.
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Check(fw::detail::IsValidUtf8(std::string_view(bytes.data(), size)) == bytes.isValidUtf8());
  {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto item = std::make_shared<fw::FolderItem>(FilePath());

  auto stream = item->OpenAsTextFile();
  stream->SetEncoding(fw::Encodings().UTF8);
  size_t lines = 0;
  while (!stream->EndOfFile()) {
    const std::string line = stream->ReadLine();
    Check(line.find_first_of("\r\n") == std::string::npos);
    Check(IsValidUtf8(line));
    Check(++lines <= size);
  }
  Check(stream->ReadLine().empty());
  stream->Close();

  auto list = Window1::Instance()->Listbox1();
  list->DeleteAllRows();
  App().ProcessFile(item);
  Check(list->RowCount() >= 1 && list->RowCount() <= 1001);
  Check(list->Cell(list->RowCount() - 1, 0).size() == 4);
  Check(list->ColumnWidths().starts_with("40"));
  Check(Window1::Instance()->Title() == item->Name());
  QCoreApplication::processEvents();
  return 0;
}
