#pragma once

// Framework-internal: what a Listbox holds, and its toolkit side.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Listbox.h"

namespace fw {

// What a list shows: its headings and its rows, as UTF-8 texts. The list and
// its model share it, so the rows stay with the list after its window, and
// the model with it, have gone.
//
// The cells of all rows lie back to back in one buffer, with their ends (4
// bytes, counted from the row's start) in another: a row costs no allocation
// of its own, a wide list of short texts takes a few bytes a cell, and
// emptying the list frees nothing cell by cell. A row is filled at the end of
// the buffers (every load does that); a change to an earlier row moves it to
// the end. A row's texts together are limited to 4 GiB.
class ListboxData {
 public:
  std::vector<std::string> headings;

  size_t RowCount() const { return rows_.size(); }
  // The column's text in the row; "" beyond the cells set.
  std::string_view Cell(size_t row, size_t column) const;
  // Adds a row holding `first` and makes room for `cellBytes` more bytes of
  // its cells at once, so a long line's row does not grow the buffer (and
  // copy it) cell by cell, and for the end of a cell in every column, so
  // filling the row in order within that room needs no memory.
  void AddRow(std::string_view first, size_t cellBytes = 0);
  // Adds a row holding `first` and `second`, taking `second` over as Take
  // does; without the memory for it, adds nothing.
  void AddRow(std::string_view first, std::string&& second);
  // Sets a cell; the next column of the row filled last (nearly every cell a
  // load sets) is appended here, any other goes the longer way.
  void Set(size_t row, size_t column, std::string_view text) {
    Row& r = rows_[row];
    if (column != r.cells || !AtEnd(r)) return SetElsewhere(row, column, text);
    CheckRoom(r, text.size());
    MakeRoom(text.size(), 1);
    text_.append(text);
    ends_.push_back(EndInRow(r));
    ++r.cells;
  }
  // The same, but a text larger than all the rows' texts so far is taken
  // over rather than copied when it has room for them in front of it: a long
  // line without delimiters is never held twice.
  void Take(size_t row, size_t column, std::string&& text);
  // Drops every row's cells from `count` on, and the headings beyond it.
  void SetColumnCount(size_t count);
  // Empties the list and keeps the buffers' room: the next load is often as
  // big (the same file again), and memory the program already has costs no
  // page faults to fill.
  void RemoveAllRows();
  // Gives back the room beyond twice what the list holds (and beyond 16 MiB):
  // called when control is back in the event loop, after a load. Without
  // the memory to do so, keeps it.
  void GiveBackRoom() noexcept;
  // How many cell ends, and how many bytes of text, the buffers have room
  // for without growing.
  size_t Room() const { return ends_.capacity(); }
  size_t TextRoom() const { return text_.capacity(); }

  // The rows the view knows about (the model hands new rows over in bursts):
  // a change to a later row needs no word to the view.
  int shownRows = 0;

 private:
  struct Row {
    size_t start;  // where the row's first cell starts in text_
    size_t first;  // where its first cell's end is in ends_
    size_t cells;  // how many cells it has
  };
  bool AtEnd(const Row& r) const { return r.first + r.cells == ends_.size(); }
  size_t Begin(const Row& r, size_t column) const {
    return r.start + (column == 0 ? 0 : ends_[r.first + column - 1]);
  }
  size_t End(const Row& r, size_t column) const { return r.start + ends_[r.first + column]; }
  // The end of text_, counted from the row's start.
  uint32_t EndInRow(const Row& r) const { return static_cast<uint32_t>(text_.size() - r.start); }
  // Raises OutOfBoundsException unless the row, at the end, can grow by `more`.
  void CheckRoom(const Row& r, size_t more) const {
    if (text_.size() - r.start + more > UINT32_MAX) RowTooLong();
  }
  [[noreturn]] static void RowTooLong();
  // Makes room for `bytes` more of text and `ends` more cell ends, growing
  // each buffer at least twofold (appends stay cheap); may throw, and then
  // nothing has changed.
  void MakeRoom(size_t bytes, size_t ends) {
    if (text_.size() + bytes > text_.capacity()) Grow(text_, bytes);
    if (ends_.size() + ends > ends_.capacity()) Grow(ends_, ends);
  }
  template <class Buffer>
  static void Grow(Buffer& buffer, size_t more);
  // Packs the rows' texts together again, leaving out what no row holds.
  void Pack();
  void SetElsewhere(size_t row, size_t column, std::string_view text);
  // Removes the row added last, which no other row was set after.
  void DropLastRow() noexcept;
  // Moves the row's cells to the end of the buffers, which have room for them.
  void MoveToEnd(Row& r);
  // The bytes of the row's cells.
  size_t RowBytes(const Row& r) const { return r.cells == 0 ? 0 : ends_[r.first + r.cells - 1]; }

  std::string text_;
  std::vector<uint32_t> ends_;
  std::vector<Row> rows_;
  size_t unused_ = 0;  // bytes of text_ no row holds any more
};

// The list's data as the toolkit's table model. A text becomes a QString only
// when the view asks for it, so filling a list costs no toolkit work per cell.
//
// Rows and headings changed in a burst reach the view at once: a change is
// only stored, and the view learns of all of them when control returns to the
// event loop or when it is about to paint (Flush).
class ListboxModel final : public QAbstractTableModel {
 public:
  ListboxModel(std::shared_ptr<ListboxData> data, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Changes of the data, told to the view. A change of headings, rows or
  // cells first makes sure the view will hear of it (WillChange, which may
  // run out of memory and then has changed nothing), then changes the data,
  // then says what changed (which needs no memory): so a change is made
  // whole, the view's bookkeeping included, or not at all. Rows added need
  // no word: the flush compares the counts.
  void WillChange();
  void HeadingChanged(int column) noexcept;
  void CellChanged(int row) noexcept;
  void SetColumnCount(size_t count);
  void RemoveAllRows();

  // Tells the view about the rows and cells changed since the last flush.
  void Flush();

 private:
  // The flush queued for when control is back in the event loop.
  void FlushQueued() noexcept;

  std::shared_ptr<ListboxData> data_;
  int dirtyFirst_ = -1, dirtyLast_ = -1;        // shown rows whose cells changed
  int headingsFirst_ = -1, headingsLast_ = -1;  // headings changed
  bool flushPending_ = false;
};

// The table view: one line per row, no row header (the line-number column
// stands in for it), and no text laid out that cannot be seen. It draws its
// cells and its grid lines itself, in a fraction of the toolkit's time for
// the same look: every load ends with a paint.
class ListboxView final : public QTableView {
 public:
  explicit ListboxView(std::shared_ptr<ListboxData> data);
  ListboxModel* Model() const { return model_; }

  // Thin lines between rows and columns.
  bool Grid() const { return grid_; }
  void SetGrid(bool grid);

 protected:
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The lines the toolkit's table draws below each row and right of each
  // column.
  void PaintGrid();

  ListboxModel* model_;  // the view's child
  bool grid_ = false;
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
