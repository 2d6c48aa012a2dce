/*
 * Checks that access table rows, which hold their numbers as text, become values sorted by byte
 * position plus findings that name the rows. Most of it is one parameterised test: TablesOf
 * expands the short rows of a case, BuildModbusMap makes the map, and the test compares placed
 * rows, unplaced rows and findings. The write table and ClashingRows have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bacnet/map/ModbusMap.h"

namespace rudoridavu {
namespace {

// A read row by what the map reads of it; the property has no size hint unless named.
struct MapRow {
  // Kept as text so that a case can hold an empty cell or one that is no number. The defaults
  // below make an enabled row with an address.
  const char* position;
  const char* numByte;
  const char* startBit = "0";
  const char* enable = "Y";
  const char* objectType = "Analog Value";
  const char* property = "Present Value (85)";
  const char* address = "10.0.0.1";
};

struct Expected {
  FindingKind kind;
  std::vector<int> rows;
};

struct MapCase {
  const char* name;
  std::vector<MapRow> rows;
  std::vector<Expected> findings;
  // Size of the read map. A row with a finding still counts here, unless the finding is
  // Unplaceable.
  std::size_t placed;
  std::vector<int> unplaced = {};  // rows, in the order the map keeps them
};

// Rows are numbered from 1 in the order given. In OverlapFoundInByteOrder row 2 comes first by
// byte, yet the finding names row 1 first. PastTheEnd would reach byte 2049 while the image ends
// at 2047; 4 bytes from 2044 just fit. In RowsAfterTheTableEndIgnored the third row has the same
// bytes as the first, so the lack of an overlap shows that the row without an address ended the
// table.
const std::vector<MapCase> kCases = {
    {"ApartRows", {{"0", "4"}, {"4", "2"}, {"6", "1"}}, {}, 3},
    {"Overlap", {{"0", "4"}, {"2", "2"}}, {{FindingKind::Overlap, {1, 2}}}, 2},
    {"OverlapFoundInByteOrder", {{"10", "2"}, {"0", "12"}}, {{FindingKind::Overlap, {1, 2}}}, 2},
    {"ByteSharedByDistinctBits", {{"6", "1", "0"}, {"6", "1", "3"}}, {}, 2},
    {"SharedBit", {{"6", "1", "3"}, {"6", "1", "3"}}, {{FindingKind::Overlap, {1, 2}}}, 2},
    {"PastTheEnd", {{"2046", "4"}}, {{FindingKind::PastEnd, {1}}}, 1},
    {"LastBytesOfTheImage", {{"2044", "4"}}, {}, 1},
    {"OddStart", {{"3", "2"}}, {{FindingKind::OddStart, {1}}}, 1},
    {"OneByteAtAnOddByte", {{"3", "1"}}, {}, 1},
    {"SizeMismatch", {{"0", "2", "0", "Y", "Analog Input"}}, {{FindingKind::SizeMismatch, {1}}}, 1},
    {"SizeAsTheHint", {{"0", "4", "0", "Y", "Analog Input"}}, {}, 1},
    {"Unplaceable",
     {{"x", "2"}, {"0", ""}, {"-2", "2"}, {"4", "0"}},
     {{FindingKind::Unplaceable, {1}},
      {FindingKind::Unplaceable, {2}},
      {FindingKind::Unplaceable, {3}},
      {FindingKind::Unplaceable, {4}}},
     0,
     {1, 2, 3, 4}},
    {"DisabledRowIgnored", {{"0", "4"}, {"0", "4", "0", "N"}}, {}, 1},
    {"RowsAfterTheTableEndIgnored",
     {{"0", "4"}, {"9", "9", "0", "Y", "Analog Value", "Present Value (85)", ""}, {"0", "4"}},
     {},
     1},
};

// Index i becomes row i + 1 of the map. The write table stays as constructed, which the map must
// take as empty.
AccessTables TablesOf(const std::vector<MapRow>& rows) {
  AccessTables tables;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    BACnet_Read_Row& row = tables.read[i];
    row.Enable = rows[i].enable;
    row.IP_Address_Slave_ID = rows[i].address;
    row.Object_Type = rows[i].objectType;
    row.Property = rows[i].property;
    row.Position = rows[i].position;
    row.NumByte = rows[i].numByte;
    row.StartBit = rows[i].startBit;
  }
  return tables;
}

class ModbusMapFindings : public testing::TestWithParam<MapCase> {};

TEST_P(ModbusMapFindings, NameTheRowsTheyConcern) {
  const MapCase& c = GetParam();
  const ModbusMap map = BuildModbusMap(TablesOf(c.rows), StringTable());
  EXPECT_EQ(map.read.size(), c.placed);
  EXPECT_TRUE(map.write.empty());
  std::vector<int> unplaced;
  for (const MapEntry& entry : map.unplaced) {
    EXPECT_FALSE(entry.placed);
    EXPECT_EQ(entry.address, "10.0.0.1") << "its texts are kept";
    unplaced.push_back(entry.row);
  }
  EXPECT_EQ(unplaced, c.unplaced);
  // Stops on a wrong count, because the loop indexes both lists. It compares them in step, so the
  // order of findings is tested too.
  ASSERT_EQ(map.findings.size(), c.findings.size());
  for (std::size_t i = 0; i < c.findings.size(); ++i) {
    EXPECT_EQ(map.findings[i].kind, c.findings[i].kind) << map.findings[i].message;
    EXPECT_EQ(map.findings[i].rows, c.findings[i].rows) << map.findings[i].message;
    EXPECT_EQ(map.findings[i].table, AccessTable::Read);
    EXPECT_FALSE(map.findings[i].message.empty());
  }
  // OverlapFoundInByteOrder needs this: its row 1 lies at byte 10 and its row 2 at byte 0, so row
  // 2 must come first.
  EXPECT_TRUE(std::ranges::is_sorted(map.read, {}, &MapEntry::position));
}

INSTANTIATE_TEST_SUITE_P(ReadTable, ModbusMapFindings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MapCase>& param) { return std::string(param.param.name); });

// The write table is an image of its own: its rows clash with each other, never with the read rows.
TEST(ModbusMapWriteTable, FindsItsOwnClashesAndNamesItsRows) {
  AccessTables tables = TablesOf({{"100", "4"}});
  // Row 1 has the bytes of the read row, 100 to 103, which must not be reported. Row 2 covers 102
  // to 105 and shares two bytes with row 1; row 3 starts at an odd byte beyond both.
  const std::pair<const char*, const char*> placesOfWriteRows[] = {{"100", "4"}, {"102", "4"}, {"107", "2"}};
  for (std::size_t i = 0; i < std::size(placesOfWriteRows); ++i) {
    BACnet_Write_Row& row = tables.write[i];
    row.Enable = "Y";
    row.IP_Address_Slave_ID = "10.0.0.2";
    row.Object_Type = "Analog Output";
    row.Data_Type = "Real";
    row.Property = "Present Value (85)";
    row.Position = placesOfWriteRows[i].first;
    row.NumByte = placesOfWriteRows[i].second;
    row.StartBit = "0";
    row.IntToFloat = "Y";
  }
  const ModbusMap map = BuildModbusMap(tables, StringTable());
  ASSERT_EQ(map.write.size(), 3u);
  // Bytes 102 to 105 halve, rounded down, to registers 51 and 52.
  EXPECT_EQ(map.write[1].firstRegister, 51);
  EXPECT_EQ(map.write[1].lastRegister, 52);
  EXPECT_EQ(map.write[1].dataType, "Real");
  EXPECT_EQ(map.write[1].flags, "IntToFloat");
  ASSERT_EQ(map.findings.size(), 2u);
  // The odd start comes before the overlap although its row number is higher, so findings are not
  // in row order.
  EXPECT_EQ(map.findings[0].kind, FindingKind::OddStart);
  EXPECT_EQ(map.findings[0].rows, std::vector{3});
  EXPECT_EQ(map.findings[1].kind, FindingKind::Overlap);
  EXPECT_EQ(map.findings[1].table, AccessTable::Write);
  EXPECT_EQ(map.findings[1].rows, (std::vector{1, 2}));
  EXPECT_EQ(map.findings[1].message, "Rows 1 and 2 of the write table share bytes 102 to 103.");
}

// A row's hover names the rows it clashes with: those of the overlaps that
// name it in its own table, once each, whatever else is wrong with them.
TEST(ModbusMapClashingRows, AreTheOtherRowsOfItsOverlapsInItsTable) {
  // The overlap of rows 2 and 7 is listed twice and ahead of that of rows 1 and 2, so the answer
  // 1, 7 for row 2 shows both sorting and the removal of duplicates.
  const std::vector<MapFinding> findings = {
      {FindingKind::Overlap, AccessTable::Read, {2, 7}, ""},  {FindingKind::Overlap, AccessTable::Read, {1, 2}, ""},
      {FindingKind::Overlap, AccessTable::Read, {2, 7}, ""},  {FindingKind::OddStart, AccessTable::Read, {2}, ""},
      {FindingKind::Overlap, AccessTable::Write, {2, 3}, ""}, {FindingKind::SizeMismatch, AccessTable::Read, {9}, ""},
  };
  struct Case {
    AccessTable table;
    int row;
    std::vector<int> clashing;
  };
  const Case cases[] = {
      {AccessTable::Read, 2, {1, 7}}, {AccessTable::Read, 7, {2}},  {AccessTable::Read, 9, {}},
      {AccessTable::Read, 3, {}},     {AccessTable::Write, 2, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.table == AccessTable::Read ? "read " : "write ") << c.row);
    EXPECT_EQ(ClashingRows(findings, c.table, c.row), c.clashing);
  }
}

}  // namespace
}  // namespace rudoridavu
