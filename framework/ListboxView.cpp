#include <QEvent>
#include <QHeaderView>

#include <utility>

#include "framework/Listbox_p.h"

namespace fw {

ListboxView::ListboxView(std::shared_ptr<ListboxData> data)
    : model_(new ListboxModel(std::move(data), this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  // Every row has the same height: nothing is measured row by row. The line
  // number column stands in for the row header.
  auto* rowsHeader = verticalHeader();
  rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
  rowsHeader->setDefaultSectionSize(fontMetrics().height() + 4);
  rowsHeader->hide();
  auto* columnsHeader = horizontalHeader();
  // A column is exactly as wide as its width says, also below the style's
  // minimum (a column of one-letter texts is 9 wide).
  columnsHeader->setMinimumSectionSize(0);
  columnsHeader->setStretchLastSection(false);
  columnsHeader->setSectionsClickable(false);
  columnsHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool ListboxView::viewportEvent(QEvent* event) {
  // Rows added since the last pass through the event loop are shown too.
  if (event->type() == QEvent::Paint) model_->Flush();
  return QTableView::viewportEvent(event);
}

}  // namespace fw
