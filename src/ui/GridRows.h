#pragma once

#include <cstddef>
#include <span>
#include <utility>

namespace rudoridavu {

// Row moves of a fixed-size table: the table never grows or shrinks, so an
// insert pushes the last row out and a delete leaves an empty row at the end.
// Rows are counted from 0 here; a grid with a title row passes its row - 1.

// The empty row is a default Row unless the caller gives its own.

// Opens an empty row at index: rows index.. move down by one, the last is lost.
template <typename Row>
void InsertGridRow(std::size_t index, std::span<Row> rows, const Row& empty = Row{}) {
  if (index >= rows.size()) return;
  for (std::size_t i = rows.size() - 1; i > index; --i) rows[i] = std::move(rows[i - 1]);
  rows[index] = empty;
}

// Removes the row at index: the rows below move up by one, the last becomes empty.
template <typename Row>
void DeleteGridRow(std::size_t index, std::span<Row> rows, const Row& empty = Row{}) {
  if (index >= rows.size()) return;
  for (std::size_t i = index; i + 1 < rows.size(); ++i) rows[i] = std::move(rows[i + 1]);
  rows[rows.size() - 1] = empty;
}

}  // namespace rudoridavu
