#include <QAbstractItemView>
#include <QMetaObject>

#include <algorithm>
#include <new>
#include <utility>

#include "framework/Listbox_p.h"
#include "framework/Runtime_p.h"

namespace fw {

namespace {

// The toolkit lays out a cell's whole text on every paint; a cell of
// megabytes (one line of a file without line ends) would stall the window.
// No column is wider than this anyway, so the view shows only the start.
constexpr size_t kMaxShownBytes = 16 * 1024;

QString ShownText(std::string_view text) {
  size_t size = text.size();
  if (size > kMaxShownBytes) {
    size = kMaxShownBytes;
    // Cut before a code point, never inside one.
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(size));
}

}  // namespace

// ---- Model --------------------------------------------------------------------

ListboxModel::ListboxModel(std::shared_ptr<ListboxData> data, QObject* parent)
    : QAbstractTableModel(parent), data_(std::move(data)) {}

int ListboxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : data_->shownRows;
}

int ListboxModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(data_->headings.size());
}

// The toolkit asks for texts as it paints and measures: a text there is no
// memory for shows as empty.
QVariant ListboxModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  try {
    return ShownText(
        data_->Cell(static_cast<size_t>(index.row()), static_cast<size_t>(index.column())));
  } catch (...) {
    return {};
  }
}

QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || static_cast<size_t>(section) >= data_->headings.size()) return {};
  try {
    return ShownText(data_->headings[static_cast<size_t>(section)]);
  } catch (...) {
    return {};
  }
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListboxModel::SetColumnCount(size_t count) {
  Flush();
  const auto now = static_cast<int>(data_->headings.size());
  const auto wanted = static_cast<int>(count);
  if (wanted > now) {
    // The headings' room first: nothing may fail between telling the view
    // and the change itself.
    data_->headings.reserve(count);
    beginInsertColumns({}, now, wanted - 1);
    data_->SetColumnCount(count);
    endInsertColumns();
  } else if (wanted < now) {
    beginRemoveColumns({}, wanted, now - 1);
    data_->SetColumnCount(count);
    endRemoveColumns();
  }
}

void ListboxModel::HeadingChanged(int column) noexcept {
  // Headings set one after the other (a load sets them all) reach the view
  // together, like rows.
  headingsFirst_ = headingsFirst_ < 0 ? column : std::min(headingsFirst_, column);
  headingsLast_ = std::max(headingsLast_, column);
}

void ListboxModel::CellChanged(int row) noexcept {
  if (row >= data_->shownRows) return;  // the view reads it when the row is inserted
  dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
  dirtyLast_ = std::max(dirtyLast_, row);
}

void ListboxModel::RemoveAllRows() {
  // Should the list stay empty (a load that fails), its room goes back when
  // control is back in the event loop; that is only a saving, so the rows go
  // even without the memory to arrange it.
  try {
    WillChange();
  } catch (const std::bad_alloc&) {
  }
  beginResetModel();
  data_->RemoveAllRows();
  dirtyFirst_ = dirtyLast_ = -1;
  endResetModel();
}

void ListboxModel::WillChange() {
  if (flushPending_) return;
  // Queuing the call takes memory: it comes first, and the flag only once it
  // is queued, so a failure leaves nothing waiting for a flush that never
  // comes. Control is back in the event loop when it runs: a load has ended.
  QMetaObject::invokeMethod(this, [this] { FlushQueued(); }, Qt::QueuedConnection);
  flushPending_ = true;
}

void ListboxModel::FlushQueued() noexcept {
  try {
    Flush();
  } catch (...) {
    // What is not yet flushed stays marked: the view flushes again before it
    // paints, so it is asked to paint.
    flushPending_ = false;
    detail::QuietlyFromToolkit([this] {
      if (auto* view = qobject_cast<QAbstractItemView*>(QObject::parent())) {
        view->viewport()->update();
      }
    });
  }
  data_->GiveBackRoom();
}

void ListboxModel::Flush() {
  flushPending_ = false;
  // Each mark goes only once the view has heard of it: a flush that fails
  // half-way is taken up again by the next.
  if (headingsFirst_ >= 0) {
    const int last = std::min(headingsLast_, static_cast<int>(data_->headings.size()) - 1);
    if (headingsFirst_ <= last) Q_EMIT headerDataChanged(Qt::Horizontal, headingsFirst_, last);
    headingsFirst_ = headingsLast_ = -1;
  }
  if (dirtyFirst_ >= 0) {
    const int last = static_cast<int>(data_->headings.size()) - 1;
    if (last >= 0) Q_EMIT dataChanged(index(dirtyFirst_, 0), index(dirtyLast_, last));
    dirtyFirst_ = dirtyLast_ = -1;
  }
  const int total = static_cast<int>(data_->RowCount());
  if (total > data_->shownRows) {
    beginInsertRows({}, data_->shownRows, total - 1);
    data_->shownRows = total;
    endInsertRows();
  }
}

}  // namespace fw
