#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/RectControl.h"

namespace fw {

// A read-only multi-column list with a heading row. Rows hold UTF-8 texts;
// a cell outside the columns or rows raises OutOfBoundsException, so no text
// is ever dropped without the caller knowing:
//   list->SetColumnCount(3);
//   list->AddRow("0001");
//   list->SetCell(list->LastIndex(), 1, "Alice");
class Listbox : public RectControl {
  FW_CLASS()
 public:
  Listbox();
  ~Listbox() override;

  int64_t ColumnCount() const;
  // Columns beyond the new count lose their headings and cells.
  void SetColumnCount(int64_t count);

  std::string Heading(int64_t column) const;
  void SetHeading(int64_t column, std::string_view text);

  // Adds a row with `text` in column 0 and no other cell set.
  void AddRow(std::string_view text);
  // The row added last, or -1 when there is none.
  int64_t LastIndex() const;
  int64_t RowCount() const;
  void DeleteAllRows();

  std::string Cell(int64_t row, int64_t column) const;
  void SetCell(int64_t row, int64_t column, std::string_view text);

  // Widths of columns 0, 1, 2, ... as decimal pixel counts joined by ",";
  // the getter gives back the text last set.
  std::string ColumnWidths() const;
  void SetColumnWidths(std::string_view widths);

  bool HasHeader() const;
  void SetHasHeader(bool hasHeader);
  bool GridLines() const;
  void SetGridLines(bool gridLines);

  struct Impl;
  Impl& listImpl() const { return *d; }

 private:
  std::unique_ptr<Impl> const d;
};

}  // namespace fw
