#pragma once

// Framework-internal: the toolkit side of a Listbox.

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <string_view>
#include <vector>

#include "framework/Font_p.h"
#include "framework/Listbox.h"

namespace fw {

// One row of a list: the texts of its cells back to back in one buffer, and
// where each ends. A row costs two allocations, not one per cell, and a wide
// list of short texts takes a few bytes per cell.
class ListboxRow {
 public:
  // A row with `first` in column 0 and room for `bytes` of text in `cells`
  // cells: the rows of one file are much alike, so a new row is given room
  // for one like the row before, and a wide row still grows geometrically.
  ListboxRow(std::string first, size_t bytes, size_t cells);

  // The cells set so far: columns 0 to Count() - 1.
  size_t Count() const { return ends_.size(); }
  // The column's text; "" beyond the cells set.
  std::string_view Cell(size_t column) const;
  // Sets the column's text. The next column (the usual case) is appended.
  void Set(size_t column, std::string_view text);
  // The same, but a text larger than the whole row so far is taken over
  // rather than copied when it has room for the row in front of it.
  void Take(size_t column, std::string&& text);
  // Drops the cells from `columns` on.
  void Truncate(size_t columns);
  // Gives back room the row did not use.
  void Trim();
  // How many cells the row has room for without growing.
  size_t Room() const { return ends_.capacity(); }
  size_t Bytes() const { return text_.size(); }

 private:
  size_t Start(size_t column) const { return column == 0 ? 0 : ends_[column - 1]; }

  std::string text_;
  std::vector<size_t> ends_;
};

// The list's rows as UTF-8 texts. A text becomes a QString only when the
// view asks for it, so filling a list costs no toolkit work per cell.
//
// Rows added in a burst reach the view in one insertion: AddRow only stores
// the row, and the view learns of all new rows at once when control returns
// to the event loop or when it is about to paint (Flush).
class ListboxModel final : public QAbstractTableModel {
 public:
  explicit ListboxModel(QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Tells the view about the rows and cells changed since the last flush.
  void Flush();

  std::vector<ListboxRow> rows;
  std::vector<std::string> headings;

  void SetColumnCount(int count);
  void AddRow(std::string text);
  void CellChanged(int row);
  void RemoveAllRows();

 private:
  void ScheduleFlush();
  int shownRows_ = 0;  // rows the view knows about
  int dirtyFirst_ = -1, dirtyLast_ = -1;  // shown rows whose cells changed
  bool flushPending_ = false;
};

class ListboxView final : public QTableView {
 public:
  explicit ListboxView(ListboxModel* model);
  ListboxModel* const model;

 protected:
  bool viewportEvent(QEvent* event) override;
};

struct Listbox::Impl {
  // NOTE: the view belongs to the RectControl (deleted in ~RectControl); the
  // model is the view's child and goes with it.
  ListboxView* view = nullptr;
  ListboxModel* model = nullptr;
  int64_t lastIndex = -1;
  std::string columnWidths;
  bool hasHeader = true;
  bool gridLines = true;
  // Set by the layout list.
  detail::FontSpec font;
  int64_t gridHorizontal = Listbox::BorderThin, gridVertical = Listbox::BorderThin;
  bool hasBorder = true;
  bool hasHorizontalScrollbar = true, hasVerticalScrollbar = true, autoHideScrollbars = true;
  bool resizableColumns = true;
  int64_t rowSelectionType = Listbox::SelectSingleRow;
  bool focusRing = true, dropIndicator = false, rowDragging = false;
  bool requiresSelection = false, rowReordering = false, expandableRows = false;
  int64_t defaultRowHeight = -1, headingIndex = -1, scrollOffset = 0, scrollWidth = -1;
  std::string dataField, dataSource, initialValue;
};

namespace detail {
// The list's model and view with every pending row handed to the view.
ListboxModel& ModelOf(Listbox& list);
ListboxView& ViewOf(Listbox& list);
}  // namespace detail

}  // namespace fw
