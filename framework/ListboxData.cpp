#include <algorithm>
#include <utility>

#include "framework/Listbox_p.h"

namespace fw {

namespace {
// Emptying a list keeps this much room for the next load; more is given back.
constexpr size_t kRoomKept = size_t{16} << 20;
}  // namespace

std::string_view ListboxData::Cell(size_t row, size_t column) const {
  const Row& r = rows_[row];
  if (column >= r.cells) return {};
  const size_t begin = Begin(r, column);
  return std::string_view(text_).substr(begin, ends_[r.first + column] - begin);
}

void ListboxData::AddRow(std::string_view first) {
  rows_.push_back({text_.size(), ends_.size(), 1});
  text_.append(first);
  ends_.push_back(text_.size());
}

void ListboxData::MoveToEnd(Row& r) {
  const size_t begin = r.start;
  const size_t end = r.cells == 0 ? begin : ends_[r.first + r.cells - 1];
  const size_t start = text_.size(), first = ends_.size();
  text_.append(text_, begin, end - begin);
  for (size_t i = 0; i < r.cells; ++i) ends_.push_back(ends_[r.first + i] - begin + start);
  unused_ += end - begin;
  r = {start, first, r.cells};
}

void ListboxData::SetElsewhere(size_t row, size_t column, std::string_view text) {
  Row& r = rows_[row];
  if (!AtEnd(r)) MoveToEnd(r);
  if (column >= r.cells) {
    // The cells between stay empty.
    ends_.resize(r.first + column, text_.size());
    text_.append(text);
    ends_.push_back(text_.size());
    r.cells = column + 1;
  } else {
    const size_t begin = Begin(r, column), length = ends_[r.first + column] - begin;
    text_.replace(begin, length, text);
    for (size_t i = column; i < r.cells; ++i) ends_[r.first + i] += text.size() - length;
  }
  // Rows set out of order leave text behind; a list that holds more of it
  // than of its own is packed again.
  if (unused_ > kRoomKept && unused_ > text_.size() / 2) {
    std::string text;
    std::vector<size_t> ends;
    text.reserve(text_.size() - unused_);
    ends.reserve(ends_.size());
    for (Row& each : rows_) {
      const size_t begin = each.start, start = text.size(), first = ends.size();
      const size_t end = each.cells == 0 ? begin : ends_[each.first + each.cells - 1];
      text.append(text_, begin, end - begin);
      for (size_t i = 0; i < each.cells; ++i) ends.push_back(ends_[each.first + i] - begin + start);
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
  ends_.resize(r.first + column, text_.size());
  text.insert(0, text_);
  text_.swap(text);
  ends_.push_back(text_.size());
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
  if (text_.capacity() > kRoomKept) std::string().swap(text_);
  if (ends_.capacity() * sizeof(size_t) > kRoomKept) std::vector<size_t>().swap(ends_);
}

}  // namespace fw
