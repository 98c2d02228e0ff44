// The loader: a delimited text file into the main window's list.
#include <cstdint>
#include <string>
#include <vector>

#include "app/App.h"
#include "framework/Listbox.h"
#include "framework/MessageDialog.h"
#include "framework/RuntimeException.h"
#include "framework/Text.h"
#include "framework/TextEncoding.h"
#include "framework/TextInputStream.h"
#include "windows/Window1.h"

namespace {

// The main window's list, found again through the window for every line, so a
// line never writes into a list that was replaced under it.
fw::Listbox& List() {
  return fw::Require(fw::Require(Window1::Instance(), "Window1").Listbox1(), "Window1.Listbox1");
}

// The width table refuses an entry it does not have, like the list does.
int64_t& WidthEntry(std::vector<int64_t>& widths, size_t index) {
  if (index >= widths.size()) {
    throw fw::OutOfBoundsException("field " + fw::StringStrInt64(static_cast<int64_t>(index)) +
                                   " lies beyond the heading line's fields");
  }
  return widths[index];
}

// Fields longer than 40 characters are measured narrower per character.
int64_t FieldWidth(const std::string& field) {
  const int64_t characters = fw::StringDBCSLen(field);
  return characters > 40 ? characters * 7 : characters * 9;
}

}  // namespace

void App::ProcessFile(std::shared_ptr<fw::FolderItem> item) {
  auto stream = fw::Require(item, "the file to load").OpenAsTextFile();
  fw::Require(stream, "the file's text stream").SetEncoding(fw::Encodings().UTF8);

  // The heading line decides the delimiter: tab, else ";", else "," whatever
  // the split at "," gives.
  const std::string headingLine = stream->ReadLine();
  std::string delimiter = fw::StringDBCSChr(9);
  std::vector<std::string> headings = fw::StringSplit(headingLine, delimiter);
  if (headings.size() < 2) {
    delimiter = ";";
    headings = fw::StringSplit(headingLine, delimiter);
    if (headings.size() < 2) {
      delimiter = ",";
      headings = fw::StringSplit(headingLine, delimiter);
    }
  }
  const auto headingCount = static_cast<int64_t>(headings.size());

  // Entry 0 is the line-number column; two spare entries serve the first two
  // fields beyond the headings and never reach the list.
  std::vector<int64_t> widths;
  widths.reserve(headings.size() + 3);
  widths.push_back(40);
  for (const auto& heading : headings) widths.push_back((fw::StringDBCSLen(heading) + 1) * 9);
  widths.push_back(0);
  widths.push_back(0);

  List().SetColumnCount(headingCount + 1);
  List().SetHeading(0, "Line");
  for (int64_t i = 1; i <= headingCount; ++i) {
    List().SetHeading(i, headings[static_cast<size_t>(i - 1)]);
  }

  // At most 1001 data lines; at least one pass even after the last line.
  int64_t lineCounter = 0;
  for (;;) {
    const std::string line = stream->ReadLine();
    ++lineCounter;
    const std::vector<std::string> fields = fw::StringSplit(line, delimiter);
    const std::string lineNumber = fw::StringDBCSRight("0000" + fw::StringStrInt64(lineCounter), 4);
    try {
      fw::Listbox& list = List();
      list.AddRow(lineNumber);
      const int64_t row = list.LastIndex();
      const int64_t numberWidth = fw::StringDBCSLen(lineNumber) * 9;
      if (numberWidth > WidthEntry(widths, 0)) WidthEntry(widths, 0) = numberWidth;
      for (size_t j = 1; j <= fields.size(); ++j) {
        const std::string& field = fields[j - 1];
        list.SetCell(row, static_cast<int64_t>(j), field);
        const int64_t candidate = FieldWidth(field);
        if (candidate > WidthEntry(widths, j)) WidthEntry(widths, j) = candidate;
      }
    } catch (const fw::OutOfBoundsException&) {
      // The line does not fit the list: its row stays as far as it got, and
      // the load ends here.
      fw::MessageDialog::Show("Not a valid CSV file.");
      break;
    }
    if (stream->EndOfFile()) break;
    if (lineCounter > 1000) break;
  }
  stream->Close();

  std::string widthText;
  for (int64_t i = 0; i <= headingCount; ++i) {
    if (i > 0) widthText += ",";
    widthText += fw::StringStrInt64(widths[static_cast<size_t>(i)]);
  }
  List().SetColumnWidths(widthText);
  fw::Require(Window1::Instance(), "Window1").SetTitle(item->Name());
}
