#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ControlFont.h"
#include "framework/RectControl.h"

namespace fw {

class ListboxData;
namespace detail {
const ListboxData& DataOf(const Listbox& list);
}  // namespace detail

// A read-only multi-column list with a heading row. Rows hold UTF-8 texts;
// a cell outside the columns or rows raises OutOfBoundsException, so no text
// is ever dropped without the caller knowing:
//   list->SetColumnCount(3);
//   list->AddRow("0001");
//   list->SetCell(list->LastIndex(), 1, "Alice");
// A new list is a plain one: no heading row, no grid lines, no horizontal
// scroll bar, cells selected like the toolkit's table; its layout list makes
// it what the window needs.
class Listbox : public RectControl, public ControlFont {
  FW_CLASS()
 public:
  Listbox();
  ~Listbox() override;

  // The most columns a list can have.
  static constexpr int64_t kMaxColumnCount = int64_t{1} << 16;

  int64_t ColumnCount() const;
  // Columns beyond the new count lose their headings and cells. A count
  // outside 0..kMaxColumnCount raises OutOfBoundsException.
  void SetColumnCount(int64_t count);

  std::string Heading(int64_t column) const;
  void SetHeading(int64_t column, std::string_view text);
  // The same, but the list may take the text over rather than copy it.
  void SetHeading(int64_t column, std::string&& text);
  void SetHeading(int64_t column, const char* text) { SetHeading(column, std::string_view(text)); }

  // Adds a row with `text` in column 0 and no other cell set.
  void AddRow(std::string_view text);
  // The same, making room at once for `cellBytes` bytes of the row's other
  // cells and for a cell in each column: the cells of a long line are then
  // not copied again as they grow, and setting them in column order within
  // that room needs no more memory, so a row is filled whole once added.
  void AddRow(std::string_view text, size_t cellBytes);
  // Adds a row with `text` in column 0 and `cell` in column 1, taking `cell`
  // over rather than copying it where it can, as SetCell does. The row is
  // added whole or, without the memory for it, not at all.
  void AddRow(std::string_view text, std::string&& cell);
  // The row added last, or -1 when there is none.
  int64_t LastIndex() const;
  int64_t RowCount() const;
  void DeleteAllRows();

  std::string Cell(int64_t row, int64_t column) const;
  void SetCell(int64_t row, int64_t column, std::string_view text);
  // The same, but the list may take the text over rather than copy it (a
  // cell of megabytes is then never held twice).
  void SetCell(int64_t row, int64_t column, std::string&& text);
  void SetCell(int64_t row, int64_t column, const char* text) {
    SetCell(row, column, std::string_view(text));
  }

  // Widths of columns 0, 1, 2, ... as decimal pixel counts joined by ",";
  // the getter gives back the text last set. The view shows a width past
  // its widest column (1,048,575 px) as that, and cuts the widest columns
  // to one width should all together pass 2^30 px.
  std::string ColumnWidths() const;
  void SetColumnWidths(std::string_view widths);
  // The same, taking the text over: setting the widths then needs no memory.
  void SetColumnWidths(std::string&& widths);
  void SetColumnWidths(const char* widths) { SetColumnWidths(std::string_view(widths)); }

  bool HasHeader() const;
  void SetHasHeader(bool hasHeader);

  // Lines between rows and between columns: 0 (default) and 1 draw none,
  // 2 and above thin lines. The toolkit draws both directions together.
  enum Borders : int64_t { BorderDefault = 0, BorderNone = 1, BorderThin = 2 };
  int64_t GridLinesHorizontalStyle() const;
  int64_t GridLinesVerticalStyle() const;
  void SetGridLinesHorizontalStyle(int64_t style);
  void SetGridLinesVerticalStyle(int64_t style);

  bool HasBorder() const;
  void SetHasBorder(bool hasBorder);
  // A scroll bar that is on shows always, or with AllowAutoHideScrollbars
  // only while there is something to scroll.
  bool HasHorizontalScrollbar() const;
  bool HasVerticalScrollbar() const;
  bool AllowAutoHideScrollbars() const;
  void SetHasHorizontalScrollbar(bool has);
  void SetHasVerticalScrollbar(bool has);
  void SetAllowAutoHideScrollbars(bool allow);

  // The user drags column borders in the heading row.
  bool AllowResizableColumns() const;
  void SetAllowResizableColumns(bool allow);

  // 0: cells, several at a time, as in the toolkit's table; 1: one row at a time.
  enum RowSelectionTypes : int64_t { SelectCells = 0, SelectSingleRow = 1 };
  int64_t RowSelectionType() const;
  void SetRowSelectionType(int64_t type);

  bool AllowFocusRing() const;
  void SetAllowFocusRing(bool allow);
  bool DropIndicatorVisible() const;
  void SetDropIndicatorVisible(bool visible);
  bool AllowRowDragging() const;
  void SetAllowRowDragging(bool allow);

  // Stored for the program; they change nothing here.
  bool RequiresSelection() const;
  void SetRequiresSelection(bool required);
  bool AllowRowReordering() const;
  void SetAllowRowReordering(bool allow);
  bool AllowExpandableRows() const;
  void SetAllowExpandableRows(bool allow);
  int64_t DefaultRowHeight() const;
  void SetDefaultRowHeight(int64_t height);
  int64_t HeadingIndex() const;
  void SetHeadingIndex(int64_t index);
  const std::string& DataField() const;
  void SetDataField(std::string field);
  const std::string& DataSource() const;
  void SetDataSource(std::string source);
  const std::string& InitialValue() const;
  void SetInitialValue(std::string value);
  int64_t _ScrollOffset() const;
  void Set_ScrollOffset(int64_t offset);
  int64_t _ScrollWidth() const;
  void Set_ScrollWidth(int64_t width);

  struct Impl;

 private:
  friend const ListboxData& detail::DataOf(const Listbox& list);
  void FontChanged() override;

  std::unique_ptr<Impl> const d;
};

}  // namespace fw
