#include "text/TabSeparatedText.h"

#include <optional>

namespace rudoridavu {
namespace {

bool EndsCell(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// A cell read from text at a position: its text and where the text goes on after it.
struct Cell {
  std::string text;
  std::size_t end = 0;
};

Cell PlainCell(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && !EndsCell(text[end])) ++end;
  return {std::string(text.substr(start, end - start)), end};
}

// The quoted cell that starts at the quote at start; nothing when its closing
// quote is missing or followed by more than a tab or a line break.
std::optional<Cell> QuotedCell(std::string_view text, std::size_t start) {
  Cell cell;
  std::size_t from = start + 1;
  while (true) {
    const std::size_t quote = text.find('"', from);
    if (quote == std::string_view::npos) return std::nullopt;
    cell.text.append(text.substr(from, quote - from));
    if (quote + 1 < text.size() && text[quote + 1] == '"') {
      cell.text += '"';
      from = quote + 2;
      continue;
    }
    cell.end = quote + 1;
    if (cell.end < text.size() && !EndsCell(text[cell.end])) return std::nullopt;
    return cell;
  }
}

Cell CellAt(std::string_view text, std::size_t start) {
  if (start < text.size() && text[start] == '"') {
    if (std::optional<Cell> quoted = QuotedCell(text, start)) return *quoted;
  }
  return PlainCell(text, start);
}

bool NeedsQuotes(const std::string& cell) {
  return (!cell.empty() && cell.front() == '"') || cell.find_first_of("\t\r\n") != std::string::npos;
}

void AppendCell(std::string& text, const std::string& cell) {
  if (NeedsQuotes(cell)) {
    AppendQuotedCell(text, cell);
  } else {
    text += cell;
  }
}

}  // namespace

void AppendQuotedCell(std::string& out, std::string_view cell) {
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

TextBlock ReadTabSeparated(std::string_view text) {
  TextBlock block;
  if (text.empty()) return block;
  std::vector<std::string> row;
  std::size_t at = 0;
  while (true) {
    Cell cell = CellAt(text, at);
    row.push_back(std::move(cell.text));
    if (cell.end >= text.size()) break;
    if (text[cell.end] == '\t') {
      at = cell.end + 1;
      continue;
    }
    at = cell.end + 1;
    if (text[cell.end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    block.push_back(std::move(row));
    row.clear();
    if (at >= text.size()) return block;
  }
  block.push_back(std::move(row));
  return block;
}

std::string TabSeparatedText(const TextBlock& block) {
  std::string text;
  for (const std::vector<std::string>& row : block) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += '\t';
      AppendCell(text, row[c]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace rudoridavu
