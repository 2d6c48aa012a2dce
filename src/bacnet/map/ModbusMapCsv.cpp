/*
 * Turns a finished map into CSV text and settles which separators such text may use. The findings
 * are first gathered by table and row, so that a line can look up its own; then the header and the
 * row lines go cell by cell through one writer, which sees to separators, guarding and quoting.
 * Header and rows walk the same column table, so the two stay aligned when a column is added
 * there.
 */
#include "bacnet/map/ModbusMapCsv.h"

#include <map>
#include <utility>
#include <vector>

#include "bacnet/map/ModbusMapColumns.h"
#include "platform/TextFile.h"
#include "text/RealText.h"
#include "text/TabSeparatedText.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRegisterNote = " (counted from 0 in each image: register = byte / 2)";
constexpr std::string_view kFindingsKey = "findings";
constexpr std::string_view kFindingsJoint = " | ";
// A spreadsheet takes a cell that starts with one of these for a formula.
constexpr std::string_view kFormulaStarts = "=+-@";
constexpr char kFormulaGuard = '\'';

// The texts of each row's findings joined, by table and row.
using RowFindings = std::map<std::pair<AccessTable, int>, std::string>;

// A finding goes to every row it names: an overlap of rows 1 and 7 puts its message under both,
// and a later finding for row 7 is appended there after " | ".
RowFindings FindingsByRow(const std::vector<MapFinding>& findings) {
  RowFindings byRow;
  for (const MapFinding& finding : findings) {
    for (int row : finding.rows) {
      std::string& texts = byRow[{finding.table, row}];
      if (!texts.empty()) texts += kFindingsJoint;
      texts += finding.message;
    }
  }
  return byRow;
}

// One overload for each type a column's member can have; the visit in Line picks among them by
// that type.
std::string Text(int number) { return std::to_string(number); }
std::string Text(std::int64_t number) { return std::to_string(number); }
const std::string& Text(const std::string& text) { return text; }

// Writes cells line by line, each guarded and quoted as it needs.
class CsvWriter {
 public:
  explicit CsvWriter(char separator) : separator_(separator), out_(kUtf8ByteOrderMark) {}

  void Cell(std::string_view text) {
    if (!lineStart_) out_ += separator_;
    lineStart_ = false;
    std::string cell;
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos) cell += kFormulaGuard;
    cell += text;
    if (cell.find_first_of(std::string{separator_, '"', '\r', '\n'}) == std::string::npos) {
      out_ += cell;
    } else {
      AppendQuotedCell(out_, cell);
    }
  }

  void EndLine() {
    out_ += kLineEnd;
    lineStart_ = true;
  }

  std::string Take() { return std::move(out_); }

 private:
  char separator_;
  std::string out_;
  // The output cannot tell this by itself: it begins with the byte-order mark, and an empty cell
  // adds no text yet still needs a separator after it.
  bool lineStart_ = true;
};

void Header(CsvWriter& csv) {
  csv.Cell("table");
  for (const MapColumn& column : kMapColumns) {
    csv.Cell(std::string(column.key).append(column.kind == MapColumnKind::Registers ? kRegisterNote : ""));
  }
  csv.Cell(kFindingsKey);
  csv.EndLine();
}

void Line(CsvWriter& csv, const MapEntry& entry, const RowFindings& findings) {
  csv.Cell(MapTableName(entry.table));
  for (const MapColumn& column : kMapColumns) {
    // The empty cell is still written, so that later columns keep their place.
    if (!entry.placed && column.kind != MapColumnKind::Row) {
      csv.Cell("");
      continue;
    }
    std::visit([&](auto member) { csv.Cell(Text(entry.*member)); }, column.value);
  }
  const auto found = findings.find({entry.table, entry.row});
  csv.Cell(found == findings.end() ? std::string_view() : std::string_view(found->second));
  csv.EndLine();
}

}  // namespace

std::string ModbusMapCsv(const ModbusMap& map, char separator) {
  const RowFindings findings = FindingsByRow(map.findings);
  CsvWriter csv(separator);
  Header(csv);
  for (const auto& [table, placed] : {std::pair{AccessTable::Read, &map.read}, {AccessTable::Write, &map.write}}) {
    for (const MapEntry& entry : *placed) Line(csv, entry, findings);
    // The unplaced rows of both tables share one list, so each pass takes only its own.
    for (const MapEntry& entry : map.unplaced) {
      if (entry.table == table) Line(csv, entry, findings);
    }
  }
  return csv.Take();
}

bool IsMapCsvSeparator(std::string_view text) {
  if (text.size() != 1) return false;
  // Where char is signed, a byte from 0x80 up is negative and would pass the ASCII test without
  // this cast.
  const auto c = static_cast<unsigned char>(text.front());
  return c < 0x80 && c != '"' && c != '\r' && c != '\n';
}

char UserListSeparator() { return ListDecimalSeparator() == ',' ? ';' : ','; }

}  // namespace rudoridavu
