#include "framework/Listbox.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/ControlFont_p.h"
#include "framework/Listbox_p.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"
#include "framework/Text.h"

namespace fw {

struct Listbox::Impl {
  // The rows stay here when the view (and the model with it) has gone with
  // its window.
  std::shared_ptr<ListboxData> data = std::make_shared<ListboxData>();
  int64_t lastIndex = -1;
  std::string columnWidths;
  bool hasHeader = false;
  int64_t gridHorizontal = BorderDefault, gridVertical = BorderDefault;
  bool hasBorder = true;
  bool hasHorizontalScrollbar = false, hasVerticalScrollbar = true, autoHideScrollbars = true;
  bool resizableColumns = true;
  int64_t rowSelectionType = SelectCells;
  bool focusRing = true, dropIndicator = false, rowDragging = false;
  bool requiresSelection = false, rowReordering = false, expandableRows = false;
  int64_t defaultRowHeight = -1, headingIndex = -1, scrollOffset = 0, scrollWidth = -1;
  std::string dataField, dataSource, initialValue;
};

namespace {

constexpr int64_t kMaxRows = std::numeric_limits<int>::max() - 1;

ListboxView* View(const Listbox& list) { return detail::WidgetAs<ListboxView>(list); }
ListboxModel* Model(const Listbox& list) {
  auto* view = View(list);
  return view ? view->Model() : nullptr;
}

[[noreturn]] void ThrowColumn(int64_t column, int64_t count) {
  throw OutOfBoundsException("column " + StringStrInt64(column) +
                             " is outside the list's columns 0 to " + StringStrInt64(count - 1) +
                             " (ColumnCount is " + StringStrInt64(count) + ")");
}

void CheckNotFull(int64_t rows) {
  if (rows >= kMaxRows) {
    throw OutOfBoundsException("the list is full: it holds " + StringStrInt64(kMaxRows) + " rows");
  }
}

[[noreturn]] void ThrowRow(int64_t row, int64_t count) {
  throw OutOfBoundsException(
      "row " + StringStrInt64(row) +
      (count == 0 ? std::string(" does not exist: the list has no rows")
                  : " is outside the list's rows 0 to " + StringStrInt64(count - 1)));
}

// The checks every setter of a cell makes. Run for every cell of every load,
// so they ask the data directly.
void CheckCell(const ListboxData& data, int64_t row, int64_t column) {
  CheckUIThread();
  const auto rows = static_cast<int64_t>(data.RowCount());
  const auto columns = static_cast<int64_t>(data.headings.size());
  if (static_cast<uint64_t>(row) >= static_cast<uint64_t>(rows)) ThrowRow(row, rows);
  if (static_cast<uint64_t>(column) >= static_cast<uint64_t>(columns)) ThrowColumn(column, columns);
}

// Sets a cell of a row the view already shows, which is shown anew; the rows
// being added (nearly every cell set) reach the view with their cells.
template <class Change>
void ChangeShownRow(const Listbox& list, int64_t row, Change change) {
  auto* model = Model(list);
  if (model) model->WillChange();
  change();
  if (model) model->CellChanged(static_cast<int>(row));
}

// The most all columns together are shown wide. The toolkit keeps a header's
// length, each column's place and the scroll range in an int, and adds them
// to one another and to a viewport's extent (up to 2^24 - 1 px) as it lays
// out and paints: past 2^31 - 1 the window hung in the header's painting.
// Half of the int's range keeps every such sum of two representable, with
// room to spare for columns the user widens by dragging (up to 2^20 px each).
constexpr int64_t kMaxTotalWidth = int64_t{1} << 30;

// A column's width as shown, from an entry of the width text: -1 for an
// entry that is not a whole pixel count; an entry beyond what one column can
// show (the header's largest section) is that largest width.
int64_t ShownWidth(std::string_view piece, int64_t largest) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  int64_t width = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), width);
  if (piece.empty() || end != piece.data() + piece.size()) return -1;
  // Digits beyond int64_t's range are a whole pixel count too.
  if (error == std::errc::result_out_of_range && piece.front() != '-') return largest;
  if (error != std::errc() || width < 0) return -1;
  return std::min(width, largest);
}

// Entries are whole pixel counts; an entry that is not one leaves its column
// as it is, and entries beyond the last column wait for it. The text stays
// as set; the view shows each width clamped to what a column can show, and
// should the columns together pass kMaxTotalWidth, the widest are cut to one
// width that brings them within it (narrow columns keep theirs, and every
// column stays in view). Takes no memory: the text is read again for each
// pass instead, so a load that ends for want of memory still sets them.
void ApplyColumnWidths(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  auto* header = view->horizontalHeader();
  const int count = header->count();
  const int64_t largest = header->maximumSectionSize();
  // Calls use(column, width) for each column in order.
  auto eachWidth = [&](auto&& use) {
    std::string_view rest = d.columnWidths;
    bool pieces = true;
    for (int i = 0; i < count; ++i) {
      int64_t width = -1;
      if (pieces) {
        const size_t comma = rest.find(',');
        width = ShownWidth(rest.substr(0, comma), largest);
        if (comma == std::string_view::npos) {
          pieces = false;
        } else {
          rest.remove_prefix(comma + 1);
        }
      }
      use(i, width >= 0 ? width : int64_t{header->sectionSize(i)});
    }
  };
  int64_t total = 0;
  eachWidth([&](int, int64_t width) { total += width; });
  int64_t cap = largest;
  if (total > kMaxTotalWidth) {
    // The largest width such that the columns, none wider than it, fit: at
    // 0 they do, at `largest` (which no column passes) they do not.
    int64_t fits = 0, passes = largest;
    while (passes - fits > 1) {
      const int64_t middle = fits + (passes - fits) / 2;
      int64_t sum = 0;
      eachWidth([&](int, int64_t width) { sum += std::min(width, middle); });
      (sum <= kMaxTotalWidth ? fits : passes) = middle;
    }
    cap = fits;
  }
  // Narrower columns first, so the header never passes the cap on the way.
  for (const bool wider : {false, true}) {
    eachWidth([&](int i, int64_t width) {
      width = std::min(width, cap);
      const int now = header->sectionSize(i);
      if (width != now && (width > now) == wider) {
        header->resizeSection(i, static_cast<int>(width));
      }
    });
  }
}

// The toolkit's side of each property, from the values the list holds.
void ApplyHeader(const Listbox& list, const Listbox::Impl& d) {
  if (auto* view = View(list)) view->horizontalHeader()->setVisible(d.hasHeader);
}

void ApplyGrid(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  view->SetGrid(d.gridHorizontal >= Listbox::BorderThin || d.gridVertical >= Listbox::BorderThin);
}

void ApplyBorder(const Listbox& list, const Listbox::Impl& d) {
  if (auto* view = View(list)) {
    view->setFrameShape(d.hasBorder ? QFrame::StyledPanel : QFrame::NoFrame);
  }
}

void ApplyScrollbars(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  auto policy = [&](bool has) {
    if (!has) return Qt::ScrollBarAlwaysOff;
    return d.autoHideScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
  };
  view->setHorizontalScrollBarPolicy(policy(d.hasHorizontalScrollbar));
  view->setVerticalScrollBarPolicy(policy(d.hasVerticalScrollbar));
}

void ApplyResizableColumns(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  view->horizontalHeader()->setSectionResizeMode(d.resizableColumns ? QHeaderView::Interactive
                                                                    : QHeaderView::Fixed);
}

void ApplySelection(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  const bool rows = d.rowSelectionType == Listbox::SelectSingleRow;
  view->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  view->setSelectionMode(rows ? QAbstractItemView::SingleSelection
                              : QAbstractItemView::ExtendedSelection);
}

void ApplyDragging(const Listbox& list, const Listbox::Impl& d) {
  auto* view = View(list);
  if (!view) return;
  view->setAttribute(Qt::WA_MacShowFocusRect, d.focusRing);
  view->setDropIndicatorShown(d.dropIndicator);
  view->setDragEnabled(d.rowDragging);
}

// Sets a field of the list and brings the toolkit's side up to date.
template <class V, class Apply>
void Update(const Listbox& list, Listbox::Impl& d, V Listbox::Impl::*field, V value, Apply apply) {
  CheckUIThread();
  d.*field = std::move(value);
  apply(list, d);
}

}  // namespace

const ClassInfo& Listbox::StaticClass() {
  using L = Listbox;
  using T = PropertyType;
  static const ClassInfo& cls = RegisterClass({
      .name = "Listbox",
      .base = &RectControl::StaticClass(),
      .create = Factory<Listbox>(),
      .properties = WithFontProperties<L>({
          Declare<T::Integer>("ColumnCount", &L::SetColumnCount),
          Declare<T::String>("ColumnWidths",
                             static_cast<void (L::*)(std::string_view)>(&L::SetColumnWidths)),
          Declare<T::Boolean>("HasHeader", &L::SetHasHeader),
          Declare<T::Boolean>("HasBorder", &L::SetHasBorder),
          Declare<T::Enum>("GridLinesHorizontalStyle", &L::SetGridLinesHorizontalStyle),
          Declare<T::Enum>("GridLinesVerticalStyle", &L::SetGridLinesVerticalStyle),
          Declare<T::Boolean>("HasHorizontalScrollbar", &L::SetHasHorizontalScrollbar),
          Declare<T::Boolean>("HasVerticalScrollbar", &L::SetHasVerticalScrollbar),
          Declare<T::Boolean>("AllowAutoHideScrollbars", &L::SetAllowAutoHideScrollbars),
          Declare<T::Boolean>("AllowResizableColumns", &L::SetAllowResizableColumns),
          Declare<T::Enum>("RowSelectionType", &L::SetRowSelectionType),
          Declare<T::Boolean>("AllowFocusRing", &L::SetAllowFocusRing),
          Declare<T::Boolean>("DropIndicatorVisible", &L::SetDropIndicatorVisible),
          Declare<T::Boolean>("AllowRowDragging", &L::SetAllowRowDragging),
          Declare<T::Boolean>("RequiresSelection", &L::SetRequiresSelection),
          Declare<T::Boolean>("AllowRowReordering", &L::SetAllowRowReordering),
          Declare<T::Boolean>("AllowExpandableRows", &L::SetAllowExpandableRows),
          Declare<T::Integer>("DefaultRowHeight", &L::SetDefaultRowHeight),
          Declare<T::Integer>("HeadingIndex", &L::SetHeadingIndex),
          Declare<T::String>("DataField", &L::SetDataField),
          Declare<T::String>("DataSource", &L::SetDataSource),
          Declare<T::String>("InitialValue", &L::SetInitialValue),
          Declare<T::Integer>("_ScrollOffset", &L::Set_ScrollOffset),
          Declare<T::Integer>("_ScrollWidth", &L::Set_ScrollWidth),
      }),
  });
  return cls;
}

Listbox::Listbox() : d(std::make_unique<Impl>()) {
  CheckUIThread();
  detail::SetWidget(*this, new ListboxView(d->data));
  FontChanged();
  ApplyHeader(*this, *d);
  ApplyGrid(*this, *d);
  ApplyBorder(*this, *d);
  ApplyScrollbars(*this, *d);
  ApplyResizableColumns(*this, *d);
  ApplySelection(*this, *d);
  ApplyDragging(*this, *d);
}

Listbox::~Listbox() = default;

void Listbox::FontChanged() {
  auto* view = View(*this);
  if (!view) return;
  const QFont font = detail::ToQFont(Font());
  view->setFont(font);
  view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
}

int64_t Listbox::ColumnCount() const { return static_cast<int64_t>(d->data->headings.size()); }

void Listbox::SetColumnCount(int64_t count) {
  CheckUIThread();
  if (count < 0 || count > kMaxColumnCount) {
    throw OutOfBoundsException("a list can have 0 to " + StringStrInt64(kMaxColumnCount) +
                               " columns, not " + StringStrInt64(count));
  }
  if (auto* model = Model(*this)) {
    model->SetColumnCount(static_cast<size_t>(count));
  } else {
    d->data->SetColumnCount(static_cast<size_t>(count));
  }
  ApplyColumnWidths(*this, *d);
}

std::string Listbox::Heading(int64_t column) const {
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  return d->data->headings[static_cast<size_t>(column)];
}

void Listbox::SetHeading(int64_t column, std::string_view text) {
  SetHeading(column, std::string(text));
}

void Listbox::SetHeading(int64_t column, std::string&& text) {
  CheckUIThread();
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  auto* model = Model(*this);
  if (model) model->WillChange();
  // Swapped, not assigned: a short text assigned to a long one would keep the
  // long one's memory for as long as the heading stays.
  d->data->headings[static_cast<size_t>(column)].swap(text);
  if (model) model->HeadingChanged(static_cast<int>(column));
}

void Listbox::AddRow(std::string_view text) { AddRow(text, 0); }

void Listbox::AddRow(std::string_view text, size_t cellBytes) {
  CheckUIThread();
  CheckNotFull(RowCount());
  if (auto* model = Model(*this)) model->WillChange();
  d->data->AddRow(text, cellBytes);
  d->lastIndex = RowCount() - 1;
}

void Listbox::AddRow(std::string_view text, std::string&& cell) {
  CheckUIThread();
  CheckNotFull(RowCount());
  if (ColumnCount() < 2) ThrowColumn(1, ColumnCount());
  if (auto* model = Model(*this)) model->WillChange();
  d->data->AddRow(text, std::move(cell));
  d->lastIndex = RowCount() - 1;
}

int64_t Listbox::LastIndex() const { return d->lastIndex; }

int64_t Listbox::RowCount() const { return static_cast<int64_t>(d->data->RowCount()); }

void Listbox::DeleteAllRows() {
  CheckUIThread();
  if (auto* model = Model(*this)) {
    model->RemoveAllRows();
  } else {
    d->data->RemoveAllRows();
  }
  d->lastIndex = -1;
}

std::string Listbox::Cell(int64_t row, int64_t column) const {
  if (row < 0 || row >= RowCount()) ThrowRow(row, RowCount());
  if (column < 0 || column >= ColumnCount()) ThrowColumn(column, ColumnCount());
  return std::string(d->data->Cell(static_cast<size_t>(row), static_cast<size_t>(column)));
}

void Listbox::SetCell(int64_t row, int64_t column, std::string_view text) {
  auto& data = *d->data;
  CheckCell(data, row, column);
  auto set = [&] { data.Set(static_cast<size_t>(row), static_cast<size_t>(column), text); };
  if (row < data.shownRows) return ChangeShownRow(*this, row, set);
  set();
}

void Listbox::SetCell(int64_t row, int64_t column, std::string&& text) {
  auto& data = *d->data;
  CheckCell(data, row, column);
  auto take = [&] {
    data.Take(static_cast<size_t>(row), static_cast<size_t>(column), std::move(text));
  };
  if (row < data.shownRows) return ChangeShownRow(*this, row, take);
  take();
}

std::string Listbox::ColumnWidths() const { return d->columnWidths; }

void Listbox::SetColumnWidths(std::string_view widths) { SetColumnWidths(std::string(widths)); }

void Listbox::SetColumnWidths(std::string&& widths) {
  Update(*this, *d, &Impl::columnWidths, std::move(widths), ApplyColumnWidths);
}

bool Listbox::HasHeader() const { return d->hasHeader; }
void Listbox::SetHasHeader(bool has) { Update(*this, *d, &Impl::hasHeader, has, ApplyHeader); }

int64_t Listbox::GridLinesHorizontalStyle() const { return d->gridHorizontal; }
int64_t Listbox::GridLinesVerticalStyle() const { return d->gridVertical; }
void Listbox::SetGridLinesHorizontalStyle(int64_t style) {
  Update(*this, *d, &Impl::gridHorizontal, style, ApplyGrid);
}
void Listbox::SetGridLinesVerticalStyle(int64_t style) {
  Update(*this, *d, &Impl::gridVertical, style, ApplyGrid);
}

bool Listbox::HasBorder() const { return d->hasBorder; }
void Listbox::SetHasBorder(bool has) { Update(*this, *d, &Impl::hasBorder, has, ApplyBorder); }

bool Listbox::HasHorizontalScrollbar() const { return d->hasHorizontalScrollbar; }
bool Listbox::HasVerticalScrollbar() const { return d->hasVerticalScrollbar; }
bool Listbox::AllowAutoHideScrollbars() const { return d->autoHideScrollbars; }
void Listbox::SetHasHorizontalScrollbar(bool has) {
  Update(*this, *d, &Impl::hasHorizontalScrollbar, has, ApplyScrollbars);
}
void Listbox::SetHasVerticalScrollbar(bool has) {
  Update(*this, *d, &Impl::hasVerticalScrollbar, has, ApplyScrollbars);
}
void Listbox::SetAllowAutoHideScrollbars(bool allow) {
  Update(*this, *d, &Impl::autoHideScrollbars, allow, ApplyScrollbars);
}

bool Listbox::AllowResizableColumns() const { return d->resizableColumns; }
void Listbox::SetAllowResizableColumns(bool allow) {
  Update(*this, *d, &Impl::resizableColumns, allow, ApplyResizableColumns);
}

int64_t Listbox::RowSelectionType() const { return d->rowSelectionType; }
void Listbox::SetRowSelectionType(int64_t type) {
  Update(*this, *d, &Impl::rowSelectionType, type, ApplySelection);
}

bool Listbox::AllowFocusRing() const { return d->focusRing; }
void Listbox::SetAllowFocusRing(bool allow) {
  Update(*this, *d, &Impl::focusRing, allow, ApplyDragging);
}
bool Listbox::DropIndicatorVisible() const { return d->dropIndicator; }
void Listbox::SetDropIndicatorVisible(bool visible) {
  Update(*this, *d, &Impl::dropIndicator, visible, ApplyDragging);
}
bool Listbox::AllowRowDragging() const { return d->rowDragging; }
void Listbox::SetAllowRowDragging(bool allow) {
  Update(*this, *d, &Impl::rowDragging, allow, ApplyDragging);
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

const ListboxData& DataOf(const Listbox& list) { return *list.d->data; }

ListboxModel& ModelOf(Listbox& list) {
  ListboxModel* model = Model(list);
  if (!model) throw NilObjectException("the list's view has gone with its window");
  model->Flush();
  return *model;
}

ListboxView& ViewOf(Listbox& list) {
  ModelOf(list);
  return *View(list);
}

}  // namespace detail

}  // namespace fw
