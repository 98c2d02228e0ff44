#pragma once

// Framework-internal: what a Listbox holds, and its toolkit side.

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What a list shows: its headings and its rows, as UTF-8 texts. The list and
// its model share it, so the rows stay with the list after its window, and
// the model with it, have gone.
struct ListboxData {
  std::vector<std::string> headings;
  std::vector<ListboxRow> rows;

  void SetColumnCount(size_t count);
  void AddRow(std::string text);
};

// The list's data as the toolkit's table model. A text becomes a QString only
// when the view asks for it, so filling a list costs no toolkit work per cell.
//
// Rows added in a burst reach the view in one insertion: a new row is only
// stored, and the view learns of all new rows at once when control returns to
// the event loop or when it is about to paint (Flush).
class ListboxModel final : public QAbstractTableModel {
 public:
  ListboxModel(std::shared_ptr<ListboxData> data, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Changes of the data, told to the view.
  void SetColumnCount(size_t count);
  void HeadingChanged(int column);
  void RowAdded();
  void CellChanged(int row);
  void RemoveAllRows();

  // Tells the view about the rows and cells changed since the last flush.
  void Flush();

 private:
  void ScheduleFlush();

  std::shared_ptr<ListboxData> data_;
  int shownRows_ = 0;                     // rows the view knows about
  int dirtyFirst_ = -1, dirtyLast_ = -1;  // shown rows whose cells changed
  bool flushPending_ = false;
};

// The table view: one line per row, no row header (the line-number column
// stands in for it), and no text laid out that cannot be seen.
class ListboxView final : public QTableView {
 public:
  explicit ListboxView(std::shared_ptr<ListboxData> data);
  ListboxModel* Model() const { return model_; }

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  ListboxModel* model_;  // the view's child
};

namespace detail {
// What the list holds.
const ListboxData& DataOf(const Listbox& list);
// The list's model and view with every pending row handed to the view. Raise
// NilObjectException once the window that held them has gone.
ListboxModel& ModelOf(Listbox& list);
ListboxView& ViewOf(Listbox& list);
}  // namespace detail

}  // namespace fw
