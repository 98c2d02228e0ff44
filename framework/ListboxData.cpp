#include <algorithm>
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

void ListboxData::AddRow(std::string_view first) {
  if (first.size() > UINT32_MAX) RowTooLong();
  rows_.push_back({text_.size(), ends_.size(), 1});
  text_.append(first);
  ends_.push_back(static_cast<uint32_t>(first.size()));
}

void ListboxData::MoveToEnd(Row& r) {
  const size_t begin = r.start;
  const size_t end = r.cells == 0 ? begin : End(r, r.cells - 1);
  const size_t start = text_.size(), first = ends_.size();
  text_.append(text_, begin, end - begin);
  // The ends count from the row's start, so they move unchanged.
  for (size_t i = 0; i < r.cells; ++i) ends_.push_back(ends_[r.first + i]);
  unused_ += end - begin;
  r = {start, first, r.cells};
}

void ListboxData::SetElsewhere(size_t row, size_t column, std::string_view text) {
  Row& r = rows_[row];
  if (!AtEnd(r)) MoveToEnd(r);
  if (column >= r.cells) {
    CheckRoom(r, text.size());
    // The cells between stay empty.
    ends_.resize(r.first + column, EndInRow(r));
    text_.append(text);
    ends_.push_back(EndInRow(r));
    r.cells = column + 1;
  } else {
    const size_t begin = Begin(r, column), length = End(r, column) - begin;
    if (text.size() > length) CheckRoom(r, text.size() - length);
    text_.replace(begin, length, text);
    for (size_t i = column; i < r.cells; ++i) {
      ends_[r.first + i] = static_cast<uint32_t>(ends_[r.first + i] - length + text.size());
    }
  }
  // Rows set out of order leave text behind; a list that holds more of it
  // than of its own is packed again.
  if (unused_ > kRoomKept && unused_ > text_.size() / 2) {
    std::string text;
    std::vector<uint32_t> ends;
    text.reserve(text_.size() - unused_);
    ends.reserve(ends_.size());
    for (Row& each : rows_) {
      const size_t begin = each.start, start = text.size(), first = ends.size();
      const size_t end = each.cells == 0 ? begin : End(each, each.cells - 1);
      text.append(text_, begin, end - begin);
      ends.insert(ends.end(), ends_.begin() + static_cast<ptrdiff_t>(each.first),
                  ends_.begin() + static_cast<ptrdiff_t>(each.first + each.cells));
      each = {start, first, each.cells};
    }
    text_.swap(text);
    ends_.swap(ends);
    unused_ = 0;
  }
}

void ListboxData::Take(size_t row, size_t column, std::string&& text) {
  Row& r = rows_[row];
  if (column < r.cells || !AtEnd(r) || text.size() <= text_.size() ||
      text.capacity() - text.size() < text_.size()) {
    Set(row, column, text);
    return;
  }
  CheckRoom(r, text.size());
  ends_.resize(r.first + column, EndInRow(r));
  text.insert(0, text_);
  text_.swap(text);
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
// that and more than kRoomKept; kRoomKept of it stays.
template <class Buffer>
void Trim(Buffer& buffer) {
  const size_t bytes = buffer.capacity() * sizeof(buffer[0]);
  const size_t held = buffer.size() * sizeof(buffer[0]);
  if (bytes <= kRoomKept || bytes <= 2 * held) return;
  Buffer trimmed;
  trimmed.reserve(std::max(buffer.size(), kRoomKept / sizeof(buffer[0])));
  trimmed.assign(buffer.begin(), buffer.end());
  buffer.swap(trimmed);
}
}  // namespace

void ListboxData::GiveBackRoom() {
  Trim(text_);
  Trim(ends_);
}

}  // namespace fw
