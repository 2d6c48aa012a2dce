#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu {

// The text a spreadsheet puts on the clipboard for a block of cells, and reads
// back: cells separated by tabs, one line per row, each line ended by a line
// break. A cell that holds a tab, a line break or begins with a quote is
// quoted: written between quotes, with its quotes doubled.

using TextBlock = std::vector<std::vector<std::string>>;

// The block the text holds, row by row. Lines may end with "\r\n", "\n" or
// "\r"; the line break after the last line is no row of its own. A quoted cell
// is read without its quotes; a cell that begins with a quote but is not
// closed before a tab or line break is read as it stands. Empty text gives no row.
TextBlock ReadTabSeparated(std::string_view text);

// The text of the block, every line ended by "\n".
std::string TabSeparatedText(const TextBlock& block);

// Appends the cell between quotes with its own quotes doubled, as spreadsheets
// read a quoted cell whatever its separator.
void AppendQuotedCell(std::string& out, std::string_view cell);

}  // namespace rudoridavu
