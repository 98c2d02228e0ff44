#pragma once

// Framework-internal: the toolkit side of a Listbox.

#include <QAbstractTableModel>
#include <QTableView>

#include <string>
#include <vector>

#include "framework/Font_p.h"
#include "framework/Listbox.h"

namespace fw {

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

  std::vector<std::vector<std::string>> rows;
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
