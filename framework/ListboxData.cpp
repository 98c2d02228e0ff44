#include <algorithm>
#include <new>
#include <utility>

#include "framework/Listbox_p.h"
#include "framework/RuntimeException.h"

namespace fw {

namespace {
// Emptying a list keeps this much room for the next load; more is given back.
constexpr size_t kRoomKept = size_t{16} << 20;
}  // namespace

void ListboxData::RowTooLong() {
  throw OutOfBoundsException("the texts of a list row are limited to 4 GiB together");
}

std::string_view ListboxData::Cell(size_t row, size_t column) const {
  const Row& r = rows_[row];
  if (column >= r.cells) return {};
  const size_t begin = Begin(r, column);
  return std::string_view(text_).substr(begin, End(r, column) - begin);
}

template <class Buffer>
void ListboxData::Grow(Buffer& buffer, size_t more) {
  buffer.reserve(std::max(buffer.size() + more, 2 * buffer.capacity()));
}
template void ListboxData::Grow(std::string&, size_t);
template void ListboxData::Grow(std::vector<uint32_t>&, size_t);

void ListboxData::AddRow(std::string_view first, size_t cellBytes) {
  if (first.size() > UINT32_MAX) RowTooLong();
  if (rows_.size() == rows_.capacity()) Grow(rows_, 1);
  MakeRoom(first.size() + cellBytes, std::max<size_t>(headings.size(), 1));
  rows_.push_back({text_.size(), ends_.size(), 1});
  text_.append(first);
  ends_.push_back(static_cast<uint32_t>(first.size()));
}

void ListboxData::AddRow(std::string_view first, std::string&& second) {
  AddRow(first);
  try {
    Take(rows_.size() - 1, 1, std::move(second));
  } catch (...) {
    DropLastRow();
    throw;
  }
}

void ListboxData::DropLastRow() noexcept {
  const Row& r = rows_.back();
  text_.resize(r.start);
  ends_.resize(r.first);
  rows_.pop_back();
}

void ListboxData::MoveToEnd(Row& r) {
  const size_t begin = r.start, bytes = RowBytes(r);
  const size_t start = text_.size(), first = ends_.size();
  text_.append(text_, begin, bytes);
  // The ends count from the row's start, so they move unchanged.
  for (size_t i = 0; i < r.cells; ++i) ends_.push_back(ends_[r.first + i]);
  unused_ += bytes;
  r = {start, first, r.cells};
}

void ListboxData::SetElsewhere(size_t row, size_t column, std::string_view text) {
  Row& r = rows_[row];
  // Everything is checked and made room for before anything is written.
  const bool move = !AtEnd(r);
  const size_t bytes = RowBytes(r);
  const size_t replaced = column < r.cells ? End(r, column) - Begin(r, column) : 0;
  if (bytes - replaced + text.size() > UINT32_MAX) RowTooLong();
  MakeRoom((move ? bytes : 0) + text.size(),
           (move ? r.cells : 0) + (column >= r.cells ? column + 1 - r.cells : 0));
  if (move) MoveToEnd(r);
  if (column >= r.cells) {
    // The cells between stay empty.
    ends_.resize(r.first + column, EndInRow(r));
    text_.append(text);
    ends_.push_back(EndInRow(r));
    r.cells = column + 1;
  } else {
    const size_t begin = Begin(r, column), length = End(r, column) - begin;
    text_.replace(begin, length, text);
    for (size_t i = column; i < r.cells; ++i) {
      ends_[r.first + i] = static_cast<uint32_t>(ends_[r.first + i] - length + text.size());
    }
  }
  // Rows set out of order leave text behind; a list that holds more of it
  // than of its own is packed again. That only saves memory: without the
  // memory to do it, the list stays as it is.
  if (unused_ > kRoomKept && unused_ > text_.size() / 2) {
    try {
      Pack();
    } catch (const std::bad_alloc&) {
    }
  }
}

void ListboxData::Pack() {
  std::string text;
  std::vector<uint32_t> ends;
  std::vector<Row> rows;
  text.reserve(text_.size() - unused_);
  ends.reserve(ends_.size());
  rows.reserve(rows_.size());
  for (const Row& each : rows_) {
    rows.push_back({text.size(), ends.size(), each.cells});
    text.append(text_, each.start, RowBytes(each));
    ends.insert(ends.end(), ends_.begin() + static_cast<ptrdiff_t>(each.first),
                ends_.begin() + static_cast<ptrdiff_t>(each.first + each.cells));
  }
  text_.swap(text);
  ends_.swap(ends);
  rows_.swap(rows);
  unused_ = 0;
}

void ListboxData::Take(size_t row, size_t column, std::string&& text) {
  Row& r = rows_[row];
  if (column < r.cells || !AtEnd(r) || text.size() <= text_.size() ||
      text.capacity() - text.size() < text_.size()) {
    Set(row, column, text);
    return;
  }
  CheckRoom(r, text.size());
  // The text has room for the rows in front of it (checked above), so only
  // the ends can need memory.
  MakeRoom(0, column + 1 - r.cells);
  // The cells between stay empty: they end where the row ends now, before
  // the text is added.
  const uint32_t between = EndInRow(r);
  text.insert(0, text_);
  text_.swap(text);
  ends_.resize(r.first + column, between);
  ends_.push_back(EndInRow(r));
  r.cells = column + 1;
}

void ListboxData::SetColumnCount(size_t count) {
  headings.resize(count);
  for (Row& r : rows_) r.cells = std::min(r.cells, count);
}

void ListboxData::RemoveAllRows() {
  rows_.clear();
  text_.clear();
  ends_.clear();
  unused_ = 0;
  shownRows = 0;
}

namespace {
// Room beyond what the buffer holds is given back when it is more than twice
// that and more than kRoomKept; kRoomKept of it stays. The smaller copy is
// made while the big buffer still lives: without the memory for it, the
// buffer stays as it is, since giving back is only a saving.
template <class Buffer>
void Trim(Buffer& buffer) noexcept {
  const size_t bytes = buffer.capacity() * sizeof(buffer[0]);
  const size_t held = buffer.size() * sizeof(buffer[0]);
  if (bytes <= kRoomKept || bytes <= 2 * held) return;
  try {
    Buffer trimmed;
    trimmed.reserve(std::max(buffer.size(), kRoomKept / sizeof(buffer[0])));
    trimmed.assign(buffer.begin(), buffer.end());
    buffer.swap(trimmed);
  } catch (const std::bad_alloc&) {
  }
}
}  // namespace

void ListboxData::GiveBackRoom() noexcept {
  Trim(text_);
  Trim(ends_);
}

}  // namespace fw
