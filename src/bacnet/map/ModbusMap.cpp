/*
 * Works out which bytes and registers the enabled rows of the read and write tables occupy, and
 * reports rows that do not fit well. BuildModbusMap runs MapTable once for each table; MapTable
 * turns rows into entries through Place, sorts them by byte position and hands them to
 * FindOverlaps, which relies on that order. Both passes add to the same lists of findings and
 * unplaced rows, while a FindingWriter stamps each finding with its table. ClashingRows later
 * answers from the finished findings alone.
 */
#include "bacnet/map/ModbusMap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

#include "bacnet/AccessHints.h"
#include "text/FlagText.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

// FindingKindName indexes this with the enumerator's value, so the order must follow FindingKind.
constexpr std::array<const char*, 5> kFindingKindNames = {"overlap", "past_end", "unplaceable", "odd_start",
                                                          "size_mismatch"};

// Ties a flag's name to the row member that holds its text; the two row types have different
// flags.
template <typename Row>
struct FlagBox {
  const char* name;
  std::string Row::*field;
};

constexpr std::array<FlagBox<BACnet_Read_Row>, 2> kReadFlags{{
    {AttributeName(AccessAttribute::Swap), &BACnet_Read_Row::Swap},
    {AttributeName(AccessAttribute::FloatToInt), &BACnet_Read_Row::FloatToInt},
}};
constexpr std::array<FlagBox<BACnet_Write_Row>, 2> kWriteFlags{{
    {AttributeName(AccessAttribute::Swap), &BACnet_Write_Row::Swap},
    {AttributeName(AccessAttribute::IntToFloat), &BACnet_Write_Row::IntToFloat},
}};

// These overloads choose by row type what differs between the tables, so the templates below can
// be written once for both.
const std::array<FlagBox<BACnet_Read_Row>, 2>& FlagsOf(const BACnet_Read_Row&) { return kReadFlags; }
const std::array<FlagBox<BACnet_Write_Row>, 2>& FlagsOf(const BACnet_Write_Row&) { return kWriteFlags; }

std::string DataTypeOf(const BACnet_Read_Row&) { return {}; }
std::string DataTypeOf(const BACnet_Write_Row& row) { return row.Data_Type; }

// The editor's hint names the bytes of a read row's property only; a
// conversion stores the value in the bytes the row asks for instead.
std::string BytesTheRowTakes(const BACnet_Read_Row& row) {
  return IsYIgnoringCase(row.FloatToInt) ? std::string() : PropertyBytesHint(row.Object_Type, row.Property);
}
std::string BytesTheRowTakes(const BACnet_Write_Row&) { return {}; }

template <typename Row>
std::string FlagsText(const Row& row) {
  std::string text;
  for (const auto& box : FlagsOf(row)) {
    // With both flags of a row set the text is the two names with one blank between them; with
    // none set it is empty.
    if (!IsYIgnoringCase(row.*box.field)) continue;
    if (!text.empty()) text += ' ';
    text += box.name;
  }
  return text;
}

// Holds references to the texts and the finding list, so both must outlive it.
class FindingWriter {
 public:
  FindingWriter(AccessTable table, const StringTable& texts, std::vector<MapFinding>& findings)
      : table_(table), texts_(texts), findings_(findings) {}

  void Add(FindingKind kind, std::vector<int> rows, Msg message, std::initializer_list<std::string_view> values) {
    findings_.push_back({kind, table_, std::move(rows), FillIn(texts_[message], values)});
  }
  const std::string& TableName() const {
    return texts_[table_ == AccessTable::Read ? Msg::ReadTableName : Msg::WriteTableName];
  }

 private:
  AccessTable table_;
  const StringTable& texts_;
  std::vector<MapFinding>& findings_;
};

std::string Number(std::int64_t value) { return std::to_string(value); }

// A row's texts, as the map shows them whether it is placed or not.
template <typename Row>
MapEntry EntryOf(const Row& row, int number) {
  // Position, size and registers are left out here: Place fills them in once the row's texts have
  // proved to be usable numbers.
  return {
      .table = std::is_same_v<Row, BACnet_Read_Row> ? AccessTable::Read : AccessTable::Write,
      .row = number,
      .startBit = Integer64Or(row.StartBit, 0),
      .address = row.IP_Address_Slave_ID,
      .objectType = row.Object_Type,
      .instance = row.Instance,
      .property = row.Property,
      .dataType = DataTypeOf(row),
      .mnemonic = row.Mnemonic,
      .flags = FlagsText(row),
  };
}

template <typename Row>
MapEntry Place(const Row& row, int number, FindingWriter& findings) {
  MapEntry entry = EntryOf(row, number);
  const std::optional<std::int64_t> position = ReadInteger64(row.Position);
  const std::optional<std::int64_t> numByte = ReadInteger64(row.NumByte);
  // Both values must be integers, the position at least 0 and the size at least 1. The message
  // quotes the row's own texts, as there may be no number to show.
  if (!position || !numByte || *position < 0 || *numByte < 1) {
    findings.Add(FindingKind::Unplaceable, {number}, Msg::MapUnplaceable,
                 {Number(number), findings.TableName(), row.Position, row.NumByte});
    entry.placed = false;
    return entry;
  }
  entry.position = *position;
  entry.numByte = *numByte;
  // A register holds two bytes. Position 3 with 4 bytes covers bytes 3 to 6, so it runs from
  // register 1 to register 3, (3 + 4 - 1) / 2.
  entry.firstRegister = *position / 2;
  entry.lastRegister = (*position + *numByte - 1) / 2;
  // From here on a finding does not stop the row from being placed, and one row can get several of
  // them.
  if (entry.EndByte() > kImageBytes) {
    findings.Add(FindingKind::PastEnd, {number}, Msg::MapPastEnd,
                 {Number(number), findings.TableName(), Number(entry.position), Number(entry.EndByte() - 1),
                  Number(kImageBytes)});
  }
  // A single byte may start anywhere; a longer value at an odd position would begin in the middle
  // of a register.
  if (entry.numByte > 1 && entry.position % 2 != 0) {
    findings.Add(FindingKind::OddStart, {number}, Msg::MapOddStart,
                 {Number(number), findings.TableName(), Number(entry.numByte), Number(entry.position)});
  }
  const std::string takes = BytesTheRowTakes(row);
  // An empty hint means there is no size to compare with, as for all write rows and for read rows
  // with a conversion.
  if (!takes.empty() && takes != std::to_string(entry.numByte)) {
    findings.Add(FindingKind::SizeMismatch, {number}, Msg::MapSizeMismatch,
                 {Number(number), findings.TableName(), Number(entry.numByte), takes});
  }
  return entry;
}

// One-byte values at one byte keep apart when their bits differ.
bool ShareBitsApart(const MapEntry& a, const MapEntry& b) {
  return a.numByte == 1 && b.numByte == 1 && a.position == b.position && a.startBit != b.startBit;
}

void FindOverlaps(const std::vector<MapEntry>& entries, FindingWriter& findings) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The entries are sorted by position, so the first one starting at or past the end of entry i
    // ends the search: all later ones start no earlier. With bytes 0 to 3, 2 to 3 and 4 to 5, the
    // first entry meets the second and stops at the third.
    for (std::size_t j = i + 1; j < entries.size() && entries[j].position < entries[i].EndByte(); ++j) {
      const MapEntry& a = entries[i];
      const MapEntry& b = entries[j];
      if (ShareBitsApart(a, b)) continue;
      // Byte order need not be row order, so the lower row number is put first for the message.
      const int first = std::min(a.row, b.row);
      const int second = std::max(a.row, b.row);
      // Two single bytes that get this far lie at the same position and have the same start bit,
      // so the message names that bit.
      if (a.numByte == 1 && b.numByte == 1) {
        findings.Add(FindingKind::Overlap, {first, second}, Msg::MapSharedBit,
                     {Number(first), Number(second), findings.TableName(), Number(a.startBit), Number(a.position)});
      } else {
        // The shared bytes run from b's start, which is not before a's, to the nearer end. For
        // bytes 0 to 3 and 2 to 5 the message gives 2 and 3.
        findings.Add(FindingKind::Overlap, {first, second}, Msg::MapOverlap,
                     {Number(first), Number(second), findings.TableName(), Number(b.position),
                      Number(std::min(a.EndByte(), b.EndByte()) - 1)});
      }
    }
  }
}

// The placed rows in byte order; those that cannot be placed go to unplaced.
template <typename Row>
std::vector<MapEntry> MapTable(std::span<const Row> rows, int appBACnetType, FindingWriter& findings,
                               std::vector<MapEntry>& unplaced) {
  std::vector<MapEntry> entries;
  const std::size_t end = TableEnd(rows, appBACnetType);
  for (std::size_t i = 0; i < end; ++i) {
    // Skipped rows still count in the numbering, so a finding's number is the row's 1-based place
    // in the table.
    if (!IsExactlyY(rows[i].Enable)) continue;
    MapEntry entry = Place(rows[i], static_cast<int>(i + 1), findings);
    (entry.placed ? entries : unplaced).push_back(std::move(entry));
  }
  // Must come before FindOverlaps. Being stable, it keeps rows with the same position in table
  // order.
  std::ranges::stable_sort(entries, {}, &MapEntry::position);
  FindOverlaps(entries, findings);
  return entries;
}

}  // namespace

const char* FindingKindName(FindingKind kind) { return kFindingKindNames[static_cast<std::size_t>(kind)]; }

std::vector<int> ClashingRows(std::span<const MapFinding> findings, AccessTable table, int row) {
  std::vector<int> rows;
  for (const MapFinding& finding : findings) {
    if (finding.kind != FindingKind::Overlap || finding.table != table) continue;
    if (std::ranges::find(finding.rows, row) == finding.rows.end()) continue;
    for (int other : finding.rows) {
      // A row can meet the same partner in several findings. With overlaps {2, 5}, {5, 7} and {2,
      // 5}, row 5 collects 2, 7, 2.
      if (other != row) rows.push_back(other);
    }
  }
  // unique drops only neighbouring duplicates, so the sort has to come first: 2, 7, 2 becomes 2,
  // 7.
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

ModbusMap BuildModbusMap(const AccessTables& tables, const StringTable& texts) {
  ModbusMap map;
  // Each table is mapped on its own, so a read row and a write row at the same bytes are not
  // reported as an overlap. Read findings come before write findings.
  FindingWriter read(AccessTable::Read, texts, map.findings);
  map.read = MapTable(std::span<const BACnet_Read_Row>(tables.read), tables.App_BACnet_Type, read, map.unplaced);
  FindingWriter write(AccessTable::Write, texts, map.findings);
  map.write = MapTable(std::span<const BACnet_Write_Row>(tables.write), tables.App_BACnet_Type, write, map.unplaced);
  return map;
}

}  // namespace rudoridavu
