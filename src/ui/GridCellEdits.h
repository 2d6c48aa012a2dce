#pragma once

#include <optional>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "text/TabSeparatedText.h"
#include "ui/TableGridModel.h"

namespace rudoridavu::ui {

// What copy, cut, paste and clearing do to the selected cells of a grid, as
// text and cell writes, before anything is written.

// A cell of the model.
struct GridCell {
  int row = 0;
  int column = 0;

  auto operator<=>(const GridCell&) const = default;
};

// One cell's new text.
struct CellWrite {
  int row = 0;
  int column = 0;
  std::string text;

  bool operator==(const CellWrite&) const = default;
};

// The shown columns of a grid, left to right: a copy holds only these, and a
// paste fills them by position, passing over the hidden ones.
using ShownColumns = std::vector<int>;

// The block a copy of the cells gives: every row and every shown column that
// holds one of them, in order.
TextBlock CopiedBlock(const TableGridModel& model, const std::vector<GridCell>& cells, const ShownColumns& shown);

// Clearing the cells: texts and lists emptied, boxes unticked; read-only cells left as they are.
std::vector<CellWrite> ClearingWrites(const TableGridModel& model, const std::vector<GridCell>& cells);

// The cells from first to last: rows and columns between them included.
struct GridRange {
  GridCell first;
  GridCell last;

  bool operator==(const GridRange&) const = default;
};

// The writes of a paste, or why nothing is pasted.
struct PasteWrites {
  std::vector<CellWrite> writes;
  std::string refusal;  // the message the user reads; empty when the paste goes ahead
  // The cells a block covers, for the grid to select; nothing when one value filled the selection.
  std::optional<GridRange> covered;
};

// Pasting the block onto the selected cells. A single value fills every
// selected cell; a larger block goes from the selection's top left cell,
// its columns taking the shown columns by position. Each value must suit its
// cell (TableGridModel::PastedValue), and the block must fit the rows and
// columns from there on; otherwise nothing is written and refusal says
// which value or why.
PasteWrites PasteOnto(const TableGridModel& model, const std::vector<GridCell>& selected, const ShownColumns& shown,
                      const TextBlock& block, const StringTable& texts);

}  // namespace rudoridavu::ui
