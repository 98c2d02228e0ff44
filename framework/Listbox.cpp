#include "framework/Listbox.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaObject>

#include <algorithm>
#include <charconv>
#include <limits>

#include "framework/ClassInfo.h"
#include "framework/Listbox_p.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Text.h"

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

constexpr int64_t kMaxRows = std::numeric_limits<int>::max() - 1;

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

// ---- Model --------------------------------------------------------------------

ListboxModel::ListboxModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListboxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

int ListboxModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headings.size());
}

QVariant ListboxModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return ShownText(rows[static_cast<size_t>(index.row())].Cell(static_cast<size_t>(index.column())));
}

QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || static_cast<size_t>(section) >= headings.size()) return {};
  return ShownText(headings[static_cast<size_t>(section)]);
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListboxModel::SetColumnCount(int count) {
  Flush();
  const int now = static_cast<int>(headings.size());
  if (count > now) {
    beginInsertColumns({}, now, count - 1);
    headings.resize(static_cast<size_t>(count));
    endInsertColumns();
  } else if (count < now) {
    beginRemoveColumns({}, count, now - 1);
    headings.resize(static_cast<size_t>(count));
    for (auto& row : rows) row.Truncate(static_cast<size_t>(count));
    endRemoveColumns();
  }
}

void ListboxModel::AddRow(std::string text) {
  // The row before is complete, and the next is likely much like it.
  size_t bytes = 0, cells = 0;
  if (!rows.empty()) {
    rows.back().Trim();
    bytes = rows.back().Bytes() + rows.back().Bytes() / 8;
    cells = rows.back().Count();
  }
  rows.emplace_back(std::move(text), bytes, cells);
  ScheduleFlush();
}

void ListboxModel::CellChanged(int row) {
  if (row >= shownRows_) return;  // the view reads it when the row is inserted
  dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
  dirtyLast_ = std::max(dirtyLast_, row);
  ScheduleFlush();
}

void ListboxModel::RemoveAllRows() {
  beginResetModel();
  rows.clear();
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
    const int last = static_cast<int>(headings.size()) - 1;
    if (last >= 0) Q_EMIT dataChanged(index(dirtyFirst_, 0), index(dirtyLast_, last));
    dirtyFirst_ = dirtyLast_ = -1;
  }
  const int total = static_cast<int>(rows.size());
  if (total > shownRows_) {
    beginInsertRows({}, shownRows_, total - 1);
    shownRows_ = total;
    endInsertRows();
  }
}

// ---- View ---------------------------------------------------------------------

ListboxView::ListboxView(ListboxModel* m) : model(m) {
  m->setParent(this);
  setModel(m);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setShowGrid(true);
  // Every row has the same height: nothing is measured row by row. The line
  // number column stands in for the row header.
  auto* rowsHeader = verticalHeader();
  rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
  rowsHeader->setDefaultSectionSize(fontMetrics().height() + 4);
  rowsHeader->hide();
  auto* columnsHeader = horizontalHeader();
  columnsHeader->setSectionResizeMode(QHeaderView::Interactive);
  // A column is exactly as wide as its width says, also below the style's
  // minimum (a column of one-letter texts is 9 wide).
  columnsHeader->setMinimumSectionSize(0);
  columnsHeader->setStretchLastSection(false);
  columnsHeader->setSectionsClickable(false);
  columnsHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool ListboxView::viewportEvent(QEvent* event) {
  // Rows added since the last pass through the event loop are shown too.
  if (event->type() == QEvent::Paint) model->Flush();
  return QTableView::viewportEvent(event);
}

// ---- Listbox ------------------------------------------------------------------

const ClassInfo& Listbox::StaticClass() {
  using L = Listbox;
  using T = PropertyType;
  auto flag = [](const char* name, void (L::*set)(bool)) {
    return PropertyFor<L, bool>(name, T::Boolean, [set](L& l, bool v) { (l.*set)(v); });
  };
  auto integer = [](const char* name, T type, void (L::*set)(int64_t)) {
    return PropertyFor<L, int64_t>(name, type, [set](L& l, int64_t v) { (l.*set)(v); });
  };
  auto text = [](const char* name, auto set) {
    return PropertyFor<L, std::string>(name, T::String,
                                       [set](L& l, const std::string& v) { (l.*set)(v); });
  };
  static const ClassInfo& cls = RegisterClass({
      .name = "Listbox",
      .base = &RectControl::StaticClass(),
      .create = Factory<Listbox>(),
      .properties =
          {
              flag("Bold", &L::SetBold),
              flag("Italic", &L::SetItalic),
              flag("Underline", &L::SetUnderline),
              text("FontName", &L::SetFontName),
              PropertyFor<L, float>("FontSize", T::Single,
                                    [](L& l, float v) { l.SetFontSize(v); }),
              integer("FontUnit", T::FontUnit, &L::SetFontUnit),
              integer("ColumnCount", T::Integer, &L::SetColumnCount),
              PropertyFor<L, std::string>(
                  "ColumnWidths", T::String,
                  [](L& l, const std::string& v) { l.SetColumnWidths(v); }),
              flag("HasHeader", &L::SetHasHeader),
              flag("HasBorder", &L::SetHasBorder),
              integer("GridLinesHorizontalStyle", T::Enum, &L::SetGridLinesHorizontalStyle),
              integer("GridLinesVerticalStyle", T::Enum, &L::SetGridLinesVerticalStyle),
              flag("HasHorizontalScrollbar", &L::SetHasHorizontalScrollbar),
              flag("HasVerticalScrollbar", &L::SetHasVerticalScrollbar),
              flag("AllowAutoHideScrollbars", &L::SetAllowAutoHideScrollbars),
              flag("AllowResizableColumns", &L::SetAllowResizableColumns),
              integer("RowSelectionType", T::Enum, &L::SetRowSelectionType),
              flag("AllowFocusRing", &L::SetAllowFocusRing),
              flag("DropIndicatorVisible", &L::SetDropIndicatorVisible),
              flag("AllowRowDragging", &L::SetAllowRowDragging),
              flag("RequiresSelection", &L::SetRequiresSelection),
              flag("AllowRowReordering", &L::SetAllowRowReordering),
              flag("AllowExpandableRows", &L::SetAllowExpandableRows),
              integer("DefaultRowHeight", T::Integer, &L::SetDefaultRowHeight),
              integer("HeadingIndex", T::Integer, &L::SetHeadingIndex),
              text("DataField", &L::SetDataField),
              text("DataSource", &L::SetDataSource),
              text("InitialValue", &L::SetInitialValue),
              integer("_ScrollOffset", T::Integer, &L::Set_ScrollOffset),
              integer("_ScrollWidth", T::Integer, &L::Set_ScrollWidth),
          },
  });
  return cls;
}

Listbox::Listbox() : d(std::make_unique<Impl>()) {
  CheckUIThread();
  d->model = new ListboxModel(nullptr);
  d->view = new ListboxView(d->model);
  detail::SetWidget(*this, d->view);
}

Listbox::~Listbox() = default;

namespace {

// Entries are whole pixel counts; an entry that is not one leaves its column
// as it is, and entries beyond the last column wait for it.
void ApplyColumnWidths(Listbox::Impl& d) {
  auto* header = d.view->horizontalHeader();
  const auto pieces = StringSplit(d.columnWidths, ",");
  const size_t columns = d.model->headings.size();
  for (size_t i = 0; i < pieces.size() && i < columns; ++i) {
    std::string_view piece = pieces[i];
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int width = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), width);
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || width < 0) {
      continue;
    }
    header->resizeSection(static_cast<int>(i), width);
  }
}

[[noreturn]] void ThrowColumn(int64_t column, int64_t count) {
  throw OutOfBoundsException("column " + StringStrInt64(column) +
                             " is outside the list's columns 0 to " +
                             StringStrInt64(count - 1) + " (ColumnCount is " +
                             StringStrInt64(count) + ")");
}

[[noreturn]] void ThrowRow(int64_t row, int64_t count) {
  throw OutOfBoundsException(
      "row " + StringStrInt64(row) +
      (count == 0 ? std::string(" does not exist: the list has no rows")
                  : " is outside the list's rows 0 to " + StringStrInt64(count - 1)));
}

}  // namespace

int64_t Listbox::ColumnCount() const { return static_cast<int64_t>(d->model->headings.size()); }

void Listbox::SetColumnCount(int64_t count) {
  CheckUIThread();
  if (count < 0 || count > kMaxColumnCount) {
    throw OutOfBoundsException("a list can have 0 to " + StringStrInt64(kMaxColumnCount) +
                               " columns, not " + StringStrInt64(count));
  }
  d->model->SetColumnCount(static_cast<int>(count));
  ApplyColumnWidths(*d);
}

std::string Listbox::Heading(int64_t column) const {
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  return d->model->headings[static_cast<size_t>(column)];
}

void Listbox::SetHeading(int64_t column, std::string_view text) {
  SetHeading(column, std::string(text));
}

void Listbox::SetHeading(int64_t column, std::string&& text) {
  CheckUIThread();
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  d->model->headings[static_cast<size_t>(column)] = std::move(text);
  const int section = static_cast<int>(column);
  Q_EMIT d->model->headerDataChanged(Qt::Horizontal, section, section);
}

void Listbox::AddRow(std::string text) {
  CheckUIThread();
  if (RowCount() >= kMaxRows) {
    throw OutOfBoundsException("the list is full: it holds " + StringStrInt64(kMaxRows) +
                               " rows");
  }
  d->model->AddRow(std::move(text));
  d->lastIndex = RowCount() - 1;
}

int64_t Listbox::LastIndex() const { return d->lastIndex; }

int64_t Listbox::RowCount() const { return static_cast<int64_t>(d->model->rows.size()); }

void Listbox::DeleteAllRows() {
  CheckUIThread();
  d->model->RemoveAllRows();
  d->lastIndex = -1;
}

std::string Listbox::Cell(int64_t row, int64_t column) const {
  if (row < 0 || row >= RowCount()) ThrowRow(row, RowCount());
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  return std::string(d->model->rows[static_cast<size_t>(row)].Cell(static_cast<size_t>(column)));
}

namespace {
// The row of a cell to set, after the checks every setter makes. Run for every
// cell of every load, so it asks the model directly.
ListboxRow& RowToSet(ListboxModel& model, int64_t row, int64_t column) {
  CheckUIThread();
  const auto rows = static_cast<int64_t>(model.rows.size());
  const auto columns = static_cast<int64_t>(model.headings.size());
  if (static_cast<uint64_t>(row) >= static_cast<uint64_t>(rows)) ThrowRow(row, rows);
  if (static_cast<uint64_t>(column) >= static_cast<uint64_t>(columns)) ThrowColumn(column, columns);
  return model.rows[static_cast<size_t>(row)];
}
}  // namespace

void Listbox::SetCell(int64_t row, int64_t column, std::string_view text) {
  RowToSet(*d->model, row, column).Set(static_cast<size_t>(column), text);
  d->model->CellChanged(static_cast<int>(row));
}

void Listbox::SetCell(int64_t row, int64_t column, std::string&& text) {
  RowToSet(*d->model, row, column).Take(static_cast<size_t>(column), std::move(text));
  d->model->CellChanged(static_cast<int>(row));
}

std::string Listbox::ColumnWidths() const { return d->columnWidths; }

void Listbox::SetColumnWidths(std::string_view widths) {
  CheckUIThread();
  d->columnWidths = std::string(widths);
  ApplyColumnWidths(*d);
}

bool Listbox::HasHeader() const { return d->hasHeader; }

void Listbox::SetHasHeader(bool hasHeader) {
  CheckUIThread();
  d->hasHeader = hasHeader;
  d->view->horizontalHeader()->setVisible(hasHeader);
}

bool Listbox::GridLines() const { return d->gridLines; }

void Listbox::SetGridLines(bool gridLines) {
  CheckUIThread();
  d->gridLines = gridLines;
  d->view->setShowGrid(gridLines);
}

// ---- Layout properties ------------------------------------------------------------

namespace {

void ApplyFont(Listbox::Impl& d) {
  const QFont font = d.font.ToQFont();
  d.view->setFont(font);
  d.view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
}

void ApplyScrollbars(Listbox::Impl& d) {
  auto policy = [&](bool has) {
    if (!has) return Qt::ScrollBarAlwaysOff;
    return d.autoHideScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
  };
  d.view->setHorizontalScrollBarPolicy(policy(d.hasHorizontalScrollbar));
  d.view->setVerticalScrollBarPolicy(policy(d.hasVerticalScrollbar));
}

void ApplyGrid(Listbox::Impl& d) {
  // The toolkit's table draws the lines of both directions together.
  const bool lines =
      d.gridHorizontal >= Listbox::BorderThin || d.gridVertical >= Listbox::BorderThin;
  d.gridLines = lines;
  d.view->setShowGrid(lines);
  d.view->setGridStyle(Qt::SolidLine);
}

}  // namespace

const std::string& Listbox::FontName() const { return d->font.name; }
float Listbox::FontSize() const { return d->font.size; }
int64_t Listbox::FontUnit() const { return d->font.unit; }
bool Listbox::Bold() const { return d->font.bold; }
bool Listbox::Italic() const { return d->font.italic; }
bool Listbox::Underline() const { return d->font.underline; }

void Listbox::SetFontName(std::string name) {
  CheckUIThread();
  d->font.name = std::move(name);
  ApplyFont(*d);
}
void Listbox::SetFontSize(float size) {
  CheckUIThread();
  d->font.size = size;
  ApplyFont(*d);
}
void Listbox::SetFontUnit(int64_t unit) {
  CheckUIThread();
  d->font.unit = unit;
  ApplyFont(*d);
}
void Listbox::SetBold(bool bold) {
  CheckUIThread();
  d->font.bold = bold;
  ApplyFont(*d);
}
void Listbox::SetItalic(bool italic) {
  CheckUIThread();
  d->font.italic = italic;
  ApplyFont(*d);
}
void Listbox::SetUnderline(bool underline) {
  CheckUIThread();
  d->font.underline = underline;
  ApplyFont(*d);
}

int64_t Listbox::GridLinesHorizontalStyle() const { return d->gridHorizontal; }
int64_t Listbox::GridLinesVerticalStyle() const { return d->gridVertical; }
void Listbox::SetGridLinesHorizontalStyle(int64_t style) {
  CheckUIThread();
  d->gridHorizontal = style;
  ApplyGrid(*d);
}
void Listbox::SetGridLinesVerticalStyle(int64_t style) {
  CheckUIThread();
  d->gridVertical = style;
  ApplyGrid(*d);
}

bool Listbox::HasBorder() const { return d->hasBorder; }
void Listbox::SetHasBorder(bool hasBorder) {
  CheckUIThread();
  d->hasBorder = hasBorder;
  d->view->setFrameShape(hasBorder ? QFrame::StyledPanel : QFrame::NoFrame);
}

bool Listbox::HasHorizontalScrollbar() const { return d->hasHorizontalScrollbar; }
bool Listbox::HasVerticalScrollbar() const { return d->hasVerticalScrollbar; }
bool Listbox::AllowAutoHideScrollbars() const { return d->autoHideScrollbars; }
void Listbox::SetHasHorizontalScrollbar(bool has) {
  CheckUIThread();
  d->hasHorizontalScrollbar = has;
  ApplyScrollbars(*d);
}
void Listbox::SetHasVerticalScrollbar(bool has) {
  CheckUIThread();
  d->hasVerticalScrollbar = has;
  ApplyScrollbars(*d);
}
void Listbox::SetAllowAutoHideScrollbars(bool allow) {
  CheckUIThread();
  d->autoHideScrollbars = allow;
  ApplyScrollbars(*d);
}

bool Listbox::AllowResizableColumns() const { return d->resizableColumns; }
void Listbox::SetAllowResizableColumns(bool allow) {
  CheckUIThread();
  d->resizableColumns = allow;
  d->view->horizontalHeader()->setSectionResizeMode(allow ? QHeaderView::Interactive
                                                          : QHeaderView::Fixed);
}

int64_t Listbox::RowSelectionType() const { return d->rowSelectionType; }
void Listbox::SetRowSelectionType(int64_t type) {
  CheckUIThread();
  d->rowSelectionType = type;
  if (type == SelectSingleRow) {
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
  }
}

bool Listbox::AllowFocusRing() const { return d->focusRing; }
void Listbox::SetAllowFocusRing(bool allow) {
  CheckUIThread();
  d->focusRing = allow;
  d->view->setAttribute(Qt::WA_MacShowFocusRect, allow);
}

bool Listbox::DropIndicatorVisible() const { return d->dropIndicator; }
void Listbox::SetDropIndicatorVisible(bool visible) {
  CheckUIThread();
  d->dropIndicator = visible;
  d->view->setDropIndicatorShown(visible);
}

bool Listbox::AllowRowDragging() const { return d->rowDragging; }
void Listbox::SetAllowRowDragging(bool allow) {
  CheckUIThread();
  d->rowDragging = allow;
  d->view->setDragEnabled(allow);
}

bool Listbox::RequiresSelection() const { return d->requiresSelection; }
void Listbox::SetRequiresSelection(bool required) { d->requiresSelection = required; }
bool Listbox::AllowRowReordering() const { return d->rowReordering; }
void Listbox::SetAllowRowReordering(bool allow) { d->rowReordering = allow; }
bool Listbox::AllowExpandableRows() const { return d->expandableRows; }
void Listbox::SetAllowExpandableRows(bool allow) { d->expandableRows = allow; }
int64_t Listbox::DefaultRowHeight() const { return d->defaultRowHeight; }
void Listbox::SetDefaultRowHeight(int64_t height) { d->defaultRowHeight = height; }
int64_t Listbox::HeadingIndex() const { return d->headingIndex; }
void Listbox::SetHeadingIndex(int64_t index) { d->headingIndex = index; }
const std::string& Listbox::DataField() const { return d->dataField; }
void Listbox::SetDataField(std::string field) { d->dataField = std::move(field); }
const std::string& Listbox::DataSource() const { return d->dataSource; }
void Listbox::SetDataSource(std::string source) { d->dataSource = std::move(source); }
const std::string& Listbox::InitialValue() const { return d->initialValue; }
void Listbox::SetInitialValue(std::string value) { d->initialValue = std::move(value); }
int64_t Listbox::_ScrollOffset() const { return d->scrollOffset; }
void Listbox::Set_ScrollOffset(int64_t offset) { d->scrollOffset = offset; }
int64_t Listbox::_ScrollWidth() const { return d->scrollWidth; }
void Listbox::Set_ScrollWidth(int64_t width) { d->scrollWidth = width; }

namespace detail {

ListboxModel& ModelOf(Listbox& list) {
  list.listImpl().model->Flush();
  return *list.listImpl().model;
}

ListboxView& ViewOf(Listbox& list) {
  list.listImpl().model->Flush();
  return *list.listImpl().view;
}

}  // namespace detail

}  // namespace fw
