#include <QMetaObject>

#include <algorithm>
#include <utility>

#include "framework/Listbox_p.h"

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

// ---- Rows ---------------------------------------------------------------------

ListboxRow::ListboxRow(std::string first, size_t bytes, size_t cells) : text_(std::move(first)) {
  text_.reserve(bytes);
  ends_.reserve(std::max<size_t>(cells, 1));
  ends_.push_back(text_.size());
}

std::string_view ListboxRow::Cell(size_t column) const {
  if (column >= ends_.size()) return {};
  return std::string_view(text_).substr(Start(column), ends_[column] - Start(column));
}

void ListboxRow::Set(size_t column, std::string_view text) {
  if (column < ends_.size()) {
    const size_t start = Start(column), length = ends_[column] - start;
    text_.replace(start, length, text);
    for (size_t i = column; i < ends_.size(); ++i) ends_[i] = ends_[i] - length + text.size();
    return;
  }
  if (column > ends_.size()) ends_.resize(column, text_.size());
  text_.append(text);
  ends_.push_back(text_.size());
}

void ListboxRow::Take(size_t column, std::string&& text) {
  if (column < ends_.size() || text.size() <= text_.size() ||
      text.capacity() - text.size() < text_.size()) {
    Set(column, text);
    return;
  }
  // A long line without delimiters is one cell: the row takes it over rather
  // than hold it twice for a moment.
  if (column > ends_.size()) ends_.resize(column, text_.size());
  text.insert(0, text_);
  text_.swap(text);
  ends_.push_back(text_.size());
}

void ListboxRow::Truncate(size_t columns) {
  if (columns >= ends_.size()) return;
  text_.resize(Start(columns));
  ends_.resize(columns);
}

void ListboxRow::Trim() {
  if (ends_.capacity() - ends_.size() > ends_.size()) ends_.shrink_to_fit();
  if (text_.capacity() - text_.size() > text_.size() / 4) text_.shrink_to_fit();
}

// ---- Data ---------------------------------------------------------------------

void ListboxData::SetColumnCount(size_t count) {
  headings.resize(count);
  for (auto& row : rows) row.Truncate(count);
}

void ListboxData::AddRow(std::string text) {
  // The row before is complete, and the next is likely much like it.
  size_t bytes = 0, cells = 0;
  if (!rows.empty()) {
    rows.back().Trim();
    bytes = rows.back().Bytes() + rows.back().Bytes() / 8;
    cells = rows.back().Count();
  }
  rows.emplace_back(std::move(text), bytes, cells);
}

// ---- Model --------------------------------------------------------------------

ListboxModel::ListboxModel(std::shared_ptr<ListboxData> data, QObject* parent)
    : QAbstractTableModel(parent), data_(std::move(data)) {}

int ListboxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

int ListboxModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(data_->headings.size());
}

QVariant ListboxModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const auto& row = data_->rows[static_cast<size_t>(index.row())];
  return ShownText(row.Cell(static_cast<size_t>(index.column())));
}

QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || static_cast<size_t>(section) >= data_->headings.size()) return {};
  return ShownText(data_->headings[static_cast<size_t>(section)]);
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListboxModel::SetColumnCount(size_t count) {
  Flush();
  const auto now = static_cast<int>(data_->headings.size());
  const auto wanted = static_cast<int>(count);
  if (wanted > now) {
    beginInsertColumns({}, now, wanted - 1);
    data_->SetColumnCount(count);
    endInsertColumns();
  } else if (wanted < now) {
    beginRemoveColumns({}, wanted, now - 1);
    data_->SetColumnCount(count);
    endRemoveColumns();
  }
}

void ListboxModel::HeadingChanged(int column) {
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ListboxModel::RowAdded() { ScheduleFlush(); }

void ListboxModel::CellChanged(int row) {
  if (row >= shownRows_) return;  // the view reads it when the row is inserted
  dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
  dirtyLast_ = std::max(dirtyLast_, row);
  ScheduleFlush();
}

void ListboxModel::RemoveAllRows() {
  beginResetModel();
  data_->rows.clear();
  shownRows_ = 0;
  dirtyFirst_ = dirtyLast_ = -1;
  endResetModel();
}

void ListboxModel::ScheduleFlush() {
  if (flushPending_) return;
  flushPending_ = true;
  QMetaObject::invokeMethod(this, [this] { Flush(); }, Qt::QueuedConnection);
}

void ListboxModel::Flush() {
  flushPending_ = false;
  if (dirtyFirst_ >= 0) {
    const int last = static_cast<int>(data_->headings.size()) - 1;
    if (last >= 0) Q_EMIT dataChanged(index(dirtyFirst_, 0), index(dirtyLast_, last));
    dirtyFirst_ = dirtyLast_ = -1;
  }
  const int total = static_cast<int>(data_->rows.size());
  if (total > shownRows_) {
    beginInsertRows({}, shownRows_, total - 1);
    shownRows_ = total;
    endInsertRows();
  }
}

}  // namespace fw
