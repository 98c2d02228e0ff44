// The loader: a delimited text file into the main window's list.
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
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

// The width table refuses an entry it does not have, as the list does. An
// entry changes only to a strictly greater width.
void Widen(std::vector<int64_t>& widths, size_t index, int64_t width) {
  if (index >= widths.size()) {
    throw fw::OutOfBoundsException("field " + fw::StringStrInt64(static_cast<int64_t>(index)) +
                                   " lies beyond the heading line's fields");
  }
  if (width > widths[index]) widths[index] = width;
}

// Fields longer than 40 characters are measured narrower per character.
int64_t FieldWidth(std::string_view field) {
  const int64_t characters = fw::StringDBCSLen(field);
  return characters > 40 ? characters * 7 : characters * 9;
}

bool Holds(const std::string& text, char c) { return text.find(c) != std::string::npos; }

// Loads the file into the main window's list; memory that runs out leaves
// as std::bad_alloc (App::ProcessFile names the file).
void LoadFile(const std::shared_ptr<fw::FolderItem>& item) {
  auto stream = fw::Require(item, "the file to load").OpenAsTextFile();
  fw::Require(stream, "the file's text stream").SetEncoding(fw::Encodings().UTF8);
  // The main window and its list, taken once: the load fills this list even
  // if the window closes while the message below is shown.
  std::shared_ptr<Window1> window = Window1::Instance();
  std::shared_ptr<fw::Listbox> list = fw::Require(window, "Window1").Listbox1();
  fw::Require(list, "Window1.Listbox1");

  // The heading line decides the delimiter of the whole file: tab if it holds
  // one, else ";" if it holds one, else ",".
  std::string headingLine = stream->ReadLine();
  const std::string delimiter = Holds(headingLine, '\t')  ? fw::StringDBCSChr(9)
                                : Holds(headingLine, ';') ? std::string(";")
                                                          : std::string(",");
  // A line is split into no more pieces than can be used: here one more than
  // the list has room for beside the line numbers, which tells it is too wide.
  constexpr int64_t kMaxHeadings = fw::Listbox::kMaxColumnCount - 1;
  std::vector<std::string_view> headings =
      fw::StringSplitViews(headingLine, delimiter, kMaxHeadings + 1);
  const auto headingCount = static_cast<int64_t>(headings.size());
  if (headingCount > kMaxHeadings) {
    throw fw::OutOfBoundsException(
        item->Name() + " cannot be shown: its first line has more than " +
        fw::StringStrInt64(kMaxHeadings) + " fields, and a list has room for at most " +
        fw::StringStrInt64(kMaxHeadings) + " columns beside the line numbers.");
  }

  // Entry 0 is the line-number column. Two spare entries follow the headings'
  // as the file's format has them; they are never reached, since the list
  // refuses a field beyond the headings first.
  std::vector<int64_t> widths;
  widths.reserve(headings.size() + 3);
  widths.push_back(40);
  for (const auto& heading : headings) widths.push_back((fw::StringDBCSLen(heading) + 1) * 9);
  widths.push_back(0);
  widths.push_back(0);

  // The width text's room is made now, while the list is as it was: setting
  // the widths at the end then needs no memory, however the load ends. An
  // entry is at most 10 digits (a line is at most 256 MiB) and a comma.
  std::string widthText;
  widthText.reserve(static_cast<size_t>(headingCount + 1) * 11);

  // From the new column count on, every way the load ends leaves one file's
  // table: its headings, the rows read so far, one width a column and its
  // name in the title. A line that does not fit ends it with the message
  // below; any other failure (a read error, a line over the limit, memory
  // that runs out) ends it the same way and then goes on to the caller. The
  // column count is set whole or not at all.
  list->SetColumnCount(headingCount + 1);
  int64_t headingsSet = 0;
  auto finish = [&] {
    stream->Close();
    for (int64_t i = 0; i <= headingCount; ++i) {
      if (i > 0) widthText += ",";
      widthText += fw::StringStrInt64(widths[static_cast<size_t>(i)]);
    }
    list->SetColumnWidths(std::move(widthText));
    window->SetTitle(item->Name());
  };
  auto cutShort = [&] {
    // Headings not reached yet would be the last file's: they stay empty.
    for (int64_t i = headingsSet + 1; i <= headingCount; ++i) list->SetHeading(i, std::string());
    finish();
  };
  try {
    list->SetHeading(0, "Line");
    if (headingCount == 1) {
      // A line without a delimiter is one field: the list takes the line over
      // rather than copy it, so a long one is never held twice.
      list->SetHeading(1, std::move(headingLine));
    } else {
      for (int64_t i = 1; i <= headingCount; ++i) {
        list->SetHeading(i, headings[static_cast<size_t>(i - 1)]);
        headingsSet = i;
      }
    }
    headingsSet = headingCount;
    // The list holds the headings now: the line and its pieces go before the
    // data lines come, which may be as long.
    std::vector<std::string_view>().swap(headings);
    std::string().swap(headingLine);

    // At most 1001 data lines; at least one pass even after the last line.
    int64_t lineCounter = 0;
    std::vector<std::string_view> fields;
    for (;;) {
      std::string line = stream->ReadLine();
      ++lineCounter;
      // The fields the list has columns for, and the one it refuses.
      fw::StringSplitViews(line, delimiter, static_cast<size_t>(headingCount) + 1, fields);
      const std::string lineNumber =
          fw::StringDBCSRight("0000" + fw::StringStrInt64(lineCounter), 4);
      try {
        // Only lines held whole are shown: a line that memory runs out for
        // adds no row. A line of one field is taken over with its row, as the
        // heading line is; any other row's room, a cell in every column
        // included, is made at once, so its cells then need no memory.
        const int64_t numberWidth = fw::StringDBCSLen(lineNumber) * 9;
        if (fields.size() == 1) {
          const int64_t candidate = FieldWidth(fields[0]);
          list->AddRow(lineNumber, std::move(line));
          Widen(widths, 0, numberWidth);
          Widen(widths, 1, candidate);
        } else {
          list->AddRow(lineNumber, line.size());
          const int64_t row = list->LastIndex();
          Widen(widths, 0, numberWidth);
          for (size_t j = 1; j <= fields.size(); ++j) {
            list->SetCell(row, static_cast<int64_t>(j), fields[j - 1]);
            const int64_t candidate = FieldWidth(fields[j - 1]);
            Widen(widths, j, candidate);
          }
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
  } catch (...) {
    cutShort();
    throw;
  }
  finish();
}

}  // namespace

void App::ProcessFile(std::shared_ptr<fw::FolderItem> item) {
  try {
    LoadFile(item);
  } catch (const std::bad_alloc&) {
    throw fw::OutOfMemoryException(
        (item ? item->Name() : std::string("The file")) +
        " cannot be shown whole: there is not enough memory to read it.");
  }
}
