#include "ui/GridCellEdits.h"

#include <algorithm>
#include <set>
#include <utility>

namespace rudoridavu::ui {
namespace {

// Why a cell refuses a value, as the message says it.
constexpr std::pair<CellRefusal, Msg> kRefusalTexts[] = {
    {CellRefusal::ReadOnly, Msg::CellReadOnly},
    {CellRefusal::NotAnItem, Msg::CellTakesItems},
    {CellRefusal::NotAnItemOrNumber, Msg::CellTakesItemsOrNumber},
    {CellRefusal::NotYOrN, Msg::CellTakesYOrN},
    {CellRefusal::LineBreak, Msg::CellTakesNoLineBreak},
};

Msg RefusalText(CellRefusal refusal) {
  for (const auto& [kind, text] : kRefusalTexts) {
    if (kind == refusal) return text;
  }
  return Msg::CellReadOnly;
}

std::string Title(const TableGridModel& model, int column) {
  const GridColumnLook* look = model.Column(column);
  return look ? look->header : std::string();
}

// Adds the write of one pasted value; false, with every write dropped and the refusal said, when the cell refuses it.
bool AddWrite(PasteWrites& paste, const TableGridModel& model, GridCell cell, const std::string& text,
              const StringTable& texts) {
  CellValue value = model.PastedValue(cell.column, text);
  if (value.refusal) {
    paste.writes.clear();
    paste.covered.reset();
    paste.refusal = texts.Fill(Msg::PasteValueRefused, {std::to_string(cell.row + 1), Title(model, cell.column), text,
                                                        texts[RefusalText(*value.refusal)]});
    return false;
  }
  paste.writes.push_back({cell.row, cell.column, std::move(value.text)});
  return true;
}

PasteWrites FillSelection(const TableGridModel& model, const std::vector<GridCell>& selected, const std::string& text,
                          const StringTable& texts) {
  PasteWrites paste;
  for (const GridCell& cell : selected) {
    if (!AddWrite(paste, model, cell, text, texts)) break;
  }
  return paste;
}

std::size_t Widest(const TextBlock& block) {
  std::size_t widest = 0;
  for (const auto& line : block) widest = std::max(widest, line.size());
  return widest;
}

}  // namespace

TextBlock CopiedBlock(const TableGridModel& model, const std::vector<GridCell>& cells, const ShownColumns& shown) {
  std::set<int> rows;
  std::set<int> columns;
  for (const GridCell& cell : cells) {
    rows.insert(cell.row);
    columns.insert(cell.column);
  }
  TextBlock block;
  for (int row : rows) {
    std::vector<std::string>& line = block.emplace_back();
    for (int column : shown) {
      if (columns.contains(column)) line.push_back(model.CopiedText(row, column));
    }
  }
  return block;
}

std::vector<CellWrite> ClearingWrites(const TableGridModel& model, const std::vector<GridCell>& cells) {
  std::vector<CellWrite> writes;
  for (const GridCell& cell : cells) {
    CellValue cleared = model.PastedValue(cell.column, "");
    if (!cleared.refusal) writes.push_back({cell.row, cell.column, std::move(cleared.text)});
  }
  return writes;
}

PasteWrites PasteOnto(const TableGridModel& model, const std::vector<GridCell>& selected, const ShownColumns& shown,
                      const TextBlock& block, const StringTable& texts) {
  if (block.empty() || selected.empty()) return {};
  if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
    return FillSelection(model, selected, block.front().front(), texts);
  }
  int top = selected.front().row;
  std::size_t left = shown.size();
  for (const GridCell& cell : selected) {
    top = std::min(top, cell.row);
    const auto at = std::find(shown.begin(), shown.end(), cell.column);
    if (at != shown.end()) left = std::min(left, std::size_t(at - shown.begin()));
  }
  if (left == shown.size()) return {};

  PasteWrites paste;
  const std::size_t height = block.size();
  const std::size_t width = Widest(block);
  const std::size_t rowsLeft = std::size_t(model.rowCount() - top);
  if (height > rowsLeft) {
    paste.refusal = texts.Fill(Msg::PasteRowsPastEnd,
                               {std::to_string(height), std::to_string(top + 1), std::to_string(model.rowCount())});
    return paste;
  }
  if (width > shown.size() - left) {
    paste.refusal = texts.Fill(Msg::PasteColumnsPastEnd,
                               {std::to_string(width), Title(model, shown[left]), Title(model, shown.back())});
    return paste;
  }
  for (std::size_t r = 0; r < height; ++r) {
    for (std::size_t c = 0; c < block[r].size(); ++c) {
      const GridCell cell{top + int(r), shown[left + c]};
      if (!AddWrite(paste, model, cell, block[r][c], texts)) return paste;
    }
  }
  paste.covered = GridRange{{top, shown[left]}, {top + int(height) - 1, shown[left + width - 1]}};
  return paste;
}

}  // namespace rudoridavu::ui
