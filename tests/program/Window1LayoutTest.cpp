/*
 * Checks that the layout reader walks the main window's encoded property list and its list's list
 * record by record. It uses each class's declared property types to find where every record ends.
 * Each test reads a list and compares the record names in order. It then checks that every record
 * starts where the previous one ended and that the last record ends at the list's final byte.
 * Finally it spot-checks raw value bytes and decoded values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/LayoutList.h"
#include "framework/Listbox.h"
#include "framework/Window.h"
#include "windows/Window1Layout.h"

namespace {

// Collects the record names in list order, so a whole sequence can be compared in one expectation.
std::vector<std::string> Names(const std::vector<fw::LayoutEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

// Returns the first record with exactly this name. It throws, so a missing record fails the test
// with its name in the message.
const fw::LayoutEntry& Entry(const std::vector<fw::LayoutEntry>& entries, const char* name) {
  for (const auto& e : entries) {
    if (e.name == name) return e;
  }
  throw std::runtime_error(std::string("no record ") + name);
}

std::string ValueBytes(std::string_view list, const fw::LayoutEntry& e) {
  // A record is its name, one separator byte (the space seen in "MacProcID "), then the value up
  // to the record's end. For a record at offset 0 named "Width", the value starts at byte 6.
  const size_t start = e.offset + e.name.size() + 1;
  return std::string(list.substr(start, e.end - start));
}

TEST(Window1Layout, MainWindowListIsReadRecordByRecordToItsLastByte) {
  const auto entries = fw::ReadLayoutList(fw::Window::StaticClass(), kWindow1Layout);
  const std::vector<std::string> expected = {
      "Width",          "Height",          "MinimumWidth",       "MinimumHeight",
      "MaximumWidth",   "MaximumHeight",   "Type",               "Title",
      "HasCloseButton", "HasMaximizeButton", "HasMinimizeButton", "HasFullScreenButton",
      "Resizeable",     "Composite",       "MacProcID",          "FullScreen",
      "DefaultLocation", "Visible",        "HasBackgroundColor", "BackgroundColor",
      "MenuBarVisible"};
  EXPECT_EQ(Names(entries), expected);
  EXPECT_EQ(entries.back().end, kWindow1Layout.size());
  // No gaps or overlaps: together with the check on the last end, every byte of the list belongs
  // to exactly one record.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].offset, entries[i - 1].end);

  // "MacProcID" is the declared MacProcId, an Integer: 8 bytes, then "FullScreen".
  const auto& macProcId = Entry(entries, "MacProcID");
  EXPECT_EQ(macProcId.property->name, "MacProcId");
  // The record is 10 bytes for the name and its space plus 8 for the Integer. The size comes from
  // the declared property's type, although the list spells the name with a different case.
  EXPECT_EQ(macProcId.end - macProcId.offset, std::strlen("MacProcID ") + 8);
  EXPECT_EQ(kWindow1Layout.substr(macProcId.end, 11), "FullScreen ");

  EXPECT_EQ(ValueBytes(kWindow1Layout, Entry(entries, "BackgroundColor")),
            std::string("\xFF\xFF\xFF\x00", 4));
  // The four stored bytes, read low byte first, give 0x00FFFFFF.
  EXPECT_EQ(std::get<uint32_t>(Entry(entries, "BackgroundColor").value), 0x00FFFFFFu);
  EXPECT_EQ(std::get<std::string>(Entry(entries, "Title").value), "Untitled");
  EXPECT_EQ(std::get<int64_t>(Entry(entries, "Width").value), 600);
  EXPECT_EQ(std::get<int64_t>(Entry(entries, "MaximumHeight").value), 32000);
}

TEST(Window1Layout, ListboxListIsReadRecordByRecordToItsLastByte) {
  const auto entries = fw::ReadLayoutList(fw::Listbox::StaticClass(), kListbox1Layout);
  ASSERT_EQ(entries.size(), 49u);
  EXPECT_EQ(entries.front().name, "Name");
  EXPECT_EQ(entries.back().name, "RowSelectionType");
  EXPECT_EQ(entries.back().end, kListbox1Layout.size());
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].offset, entries[i - 1].end);

  const auto& index = Entry(entries, "Index");
  EXPECT_EQ(ValueBytes(kListbox1Layout, index), std::string("\x00\x00\x00\x80\xFF\xFF\xFF\xFF", 8));
  // The eight stored bytes, read low byte first as a signed 64-bit value, give the smallest 32-bit
  // integer.
  EXPECT_EQ(std::get<int64_t>(index.value), -2147483648LL);

  for (const char* empty :
       {"ColumnWidths", "DataField", "DataSource", "InitialParent", "InitialValue", "Tooltip"}) {
    const auto& e = Entry(entries, empty);
    // An empty text value takes four zero bytes and reads back as an empty string.
    EXPECT_EQ(ValueBytes(kListbox1Layout, e), std::string(4, '\0')) << empty;
    EXPECT_EQ(std::get<std::string>(e.value), "") << empty;
  }
  EXPECT_EQ(std::get<float>(Entry(entries, "FontSize").value), 0.0f);
  EXPECT_EQ(std::get<std::string>(Entry(entries, "FontName").value), "System");
  // FontUnit's value is a single byte after its name and space.
  EXPECT_EQ(Entry(entries, "FontUnit").end - Entry(entries, "FontUnit").offset,
            std::strlen("FontUnit ") + 1);
  EXPECT_EQ(std::get<int64_t>(Entry(entries, "GridLinesVerticalStyle").value), 2);
}

}  // namespace
