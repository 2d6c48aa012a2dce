/*
 * Checks how chosen EDE objects become rows in the read and write access tables. Each test fills
 * some rows, runs one import and compares the new rows, the counts and the next free byte
 * positions. An import first has to find an address for each chosen object and enough free rows in
 * both tables; otherwise it changes neither table and the result yields a message. New rows start
 * at the first row with a blank address, while positions continue after the furthest byte in use,
 * so the two are worked out separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bacnet/ede/EdePlacement.h"
#include "support/AccessRowFixtures.h"

namespace rudoridavu {
namespace {

using R = BACnet_Read_Row;
using W = BACnet_Write_Row;
using test::RowWith;

// The position cases count on the byte size of each type: 4 for the analog ones, 1 for a binary
// value and 999 for a bit string. The device type has no name in the tables and gets the fallback
// of 4.
constexpr int kAnalogInput = 0;
constexpr int kAnalogOutput = 1;
constexpr int kBinaryValue = 5;
constexpr int kBitStringValue = 39;
constexpr int kDevice = 8;

constexpr const char* kDeviceAddress = "192.168.2.205";

// The name stays "AI_1" for each type, so expected mnemonics don't depend on the type. No Melcohit
// columns are linked; a test that needs them sets the link itself.
TBACnet_Var Chosen(std::int64_t type, bool read, bool write) {
  TBACnet_Var object;
  object.object_name = "AI_1";
  object.object_type = type;
  object.object_instance = 7;
  object.description = "Room";
  object.import = true;
  object.read = read;
  object.write = write;
  return object;
}

// Built on first use and then shared by the tests, which only read it to word the refusals.
const StringTable& EnglishTexts() {
  static const StringTable texts = [] {
    StringTable table;
    table.LoadDefaultTexts();
    return table;
  }();
  return texts;
}

// The non-Melcohit settings: addresses come from kDeviceAddress and the row fields from the
// import's own defaults.
EdeImportSettings Standard(bool registersIntegrity = false) {
  return {.Melcohit = false, .deviceAddress = kDeviceAddress, .registersIntegrity = registersIntegrity};
}

// A row already in a table: its key and the bytes it takes.
template <typename Row>
Row Occupied(const std::string& key, const std::string& position, const std::string& numByte = "4") {
  // Everything else stays blank. The address makes the row count as in use, and position plus byte
  // count gives its end: "8" and "4" end at 12.
  return RowWith(Row{}, {{&Row::IP_Address_Slave_ID, key}, {&Row::NumByte, numByte}, {&Row::Position, position}});
}

// The rows a standard import makes of Chosen(kAnalogOutput, true, true) as the first object.
R PlacedRead() {
  // Starts from the shared valid row, so fields not named here are expected to equal that fixture;
  // changing the fixture changes what these tests demand.
  return RowWith(test::ValidReadRow(), {{&R::IP_Address_Slave_ID, kDeviceAddress},
                                        {&R::Object_Type, "Analog Output"},
                                        {&R::Instance, "7"},
                                        {&R::MaxError, "0"},
                                        {&R::Position, "0"},
                                        {&R::StartBit, "0"},
                                        {&R::Mnemonic, "AI_1 - Room"}});
}

W PlacedWrite() {
  // Priority 0, OnChange N and a poll time of 1000 are what a standard import writes. The Melcohit
  // test overrides these same fields, which shows they come from the object there.
  return RowWith(test::ValidWriteRow(), {{&W::IP_Address_Slave_ID, kDeviceAddress},
                                         {&W::Instance, "7"},
                                         {&W::Priority, "0"},
                                         {&W::OnChange, "N"},
                                         {&W::PollTime, "1000"},
                                         {&W::MaxError, "0"},
                                         {&W::Position, "0"},
                                         {&W::StartBit, "0"},
                                         {&W::Mnemonic, "AI_1 - Room"}});
}

// Compares App_BACnet_Type as well as the rows, so an import that touched only that would also be
// noticed.
bool SameTables(const AccessTables& a, const AccessTables& b) {
  return a.App_BACnet_Type == b.App_BACnet_Type && a.read == b.read && a.write == b.write;
}

// A row already in a table before the import.
struct Existing {
  // Position and byte count are texts, as in the tables, so a case can hold values that aren't
  // numbers.
  const char* key;
  const char* position;
  const char* numByte;
};

// Both tables get the same existing rows and each object asks for both, so one list of positions
// and one next position serve for the read and the write side.
struct PositionCase {
  const char* name;
  std::vector<Existing> existing;  // put into both tables
  bool registersIntegrity;
  std::vector<std::int64_t> types;  // each object goes to both tables
  std::size_t firstRow;             // 0-based index of the first new row
  std::vector<const char*> positions;
  std::int64_t nextPosition;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PositionCase& c) { return out << c.name; }

class EdePlacementPositions : public testing::TestWithParam<PositionCase> {};

TEST_P(EdePlacementPositions, FollowTheRowsAlreadyPresent) {
  const PositionCase& c = GetParam();
  AccessTables tables;
  for (std::size_t i = 0; i < c.existing.size(); ++i) {
    tables.read[i] = Occupied<R>(c.existing[i].key, c.existing[i].position, c.existing[i].numByte);
    tables.write[i] = Occupied<W>(c.existing[i].key, c.existing[i].position, c.existing[i].numByte);
  }
  std::vector<TBACnet_Var> objects;
  for (std::int64_t type : c.types) objects.push_back(Chosen(type, true, true));

  EdePlacementResult result = PlaceEdeObjects(tables, objects, Standard(c.registersIntegrity));

  // Stops the test on a refusal and prints its message; the rows compared below would otherwise
  // fail with no hint of the cause.
  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  for (std::size_t i = 0; i < c.positions.size(); ++i) {
    EXPECT_EQ(tables.read[c.firstRow + i].Position, c.positions[i]) << "read object " << i;
    EXPECT_EQ(tables.write[c.firstRow + i].Position, c.positions[i]) << "write object " << i;
  }
  // The next position is where a further object would go, already raised to an even number when
  // integrity is on.
  EXPECT_EQ(result.nextReadPosition, c.nextPosition);
  EXPECT_EQ(result.nextWritePosition, c.nextPosition);
}

// Differs from kDeviceAddress on purpose, so rows that were there before can be told from imported
// ones.
const char* const A = "192.168.0.20";

// A row's end is its position plus its byte count, and the furthest end of the addressed rows is
// the next position: 8 + 1 gives 9. With integrity on, an odd end is raised by one, at the start
// (9 to 10) and after each object (2 + 4 = 6, 6 + 1 = 7, raised to 8). Rows are placed from the
// first blank address on, even over addressed rows further down, whose ends still count. A row is
// left out of the sum if either field is blank, signed minus, has blanks or a decimal point, or is
// as large as 4294967296.
INSTANTIATE_TEST_SUITE_P(
    EdePlacement, EdePlacementPositions,
    testing::Values(
        PositionCase{
            "ThreeRowsEndAtNine", {{A, "0", "4"}, {A, "4", "4"}, {A, "8", "1"}}, false, {kAnalogInput}, 3, {"9"}, 13},
        PositionCase{"ThreeRowsWithIntegrityStartAtTen",
                     {{A, "0", "4"}, {A, "4", "4"}, {A, "8", "1"}},
                     true,
                     {kAnalogInput},
                     3,
                     {"10"},
                     14},
        PositionCase{"TwoBinaryValuesWithIntegrity", {}, true, {kBinaryValue, kBinaryValue}, 0, {"0", "2"}, 4},
        PositionCase{"TwoBinaryValues", {}, false, {kBinaryValue, kBinaryValue}, 0, {"0", "1"}, 2},
        PositionCase{
            "OddEndRaisedAfterEachObject", {}, true, {kBinaryValue, kAnalogInput, kBinaryValue}, 0, {"0", "2", "6"}, 8},
        PositionCase{"BitStringAdvancesBy999", {}, false, {kBitStringValue, kBinaryValue}, 0, {"0", "999"}, 1000},
        PositionCase{"BitStringWithIntegrity", {}, true, {kBitStringValue, kBinaryValue}, 0, {"0", "1000"}, 1002},
        PositionCase{"FurthestRowNeedNotBeLast", {{A, "8", "4"}, {A, "0", "4"}}, false, {kBinaryValue}, 2, {"12"}, 13},
        PositionCase{"RowWithBlankAddressIsFreeAndDoesNotCount",
                     {{A, "0", "4"}, {" \t", "100", "4"}},
                     false,
                     {kBinaryValue},
                     1,
                     {"4"},
                     5},
        PositionCase{"AddressedRowsBelowTheFirstFreeRowCount",
                     {{A, "0", "4"}, {"", "0", "0"}, {A, "20", "4"}},
                     false,
                     {kAnalogInput, kAnalogInput},
                     1,
                     {"24", "28"},
                     32},
        PositionCase{"FieldsThatAreNoPlainNonNegativeIntegerDoNotCount",
                     {{A, " 40", "4"},
                      {A, "40 ", "4"},
                      {A, "x", "4"},
                      {A, "4.0", "4"},
                      {A, "-1", "40"},
                      {A, "40", "-4"},
                      {A, "", ""},
                      {A, "4294967296", "4"}},
                     false,
                     {kBinaryValue},
                     8,
                     {"0"},
                     1},
        PositionCase{"SignedPlusIsAnInteger", {{A, "+4", "4"}}, false, {kBinaryValue}, 1, {"8"}, 9}),
    [](const testing::TestParamInfo<PositionCase>& param) { return std::string(param.param.name); });

// Only the read swap is set, so a mix-up of the two flags would show as a Y in the write row. The
// rows after the new ones must stay blank.
TEST(EdePlacement, ObjectWithReadAndWriteMakesOneFullRowInEachTable) {
  AccessTables tables;
  TBACnet_Var object = Chosen(kAnalogOutput, true, true);
  object.Swap_Read = true;

  EdePlacementResult result = PlaceEdeObjects(tables, std::vector{object}, Standard());

  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  EXPECT_EQ(result.readAdded, 1u);
  EXPECT_EQ(result.writeAdded, 1u);
  const R read = RowWith(PlacedRead(), {{&R::Swap, "Y"}});
  const W write = PlacedWrite();
  EXPECT_EQ(tables.read[0], read);
  EXPECT_EQ(tables.write[0], write);
  EXPECT_EQ(tables.read[1], R{});
  EXPECT_EQ(tables.write[1], W{});
}

// The position written in a row and the running position are separate here: the rows take 100 and
// 200 from the object, while the counters advance by the type's size as in a standard import.
TEST(EdePlacement, MelcohitRowsTakeTheObjectsFieldsWhileThePositionsStillAdvance) {
  AccessTables tables;
  // Gives the tables different starting points: the read side begins at 4 and ends at 8, the write
  // side goes from 0 to 4. One counter shared by both would fail.
  tables.read[0] = Occupied<R>(A, "0");
  TBACnet_Var object = Chosen(kAnalogOutput, true, true);
  // The object gets a link built from a pointer to this struct, so the struct must stay alive
  // until the import has run.
  const EdeMelcohitColumns columns{.PositionRead = "100",
                                   .StartBitRead = "3",
                                   .PositionWrite = "200",
                                   .StartBitWrite = "5",
                                   .OnChange = true,
                                   .OnCMD = false,
                                   .OnTimer = true,
                                   .PollTimeRead = "500",
                                   .PollTimeWrite = "2000",
                                   .Priority = "8",
                                   .IP_Address = "10.0.0.9"};
  object.melcohit = EdeMelcohitLink(&columns);
  object.Swap_Write = true;
  // The typed address is set although the object has its own, which shows that the object's
  // address wins.
  const EdeImportSettings melcohit{.Melcohit = true, .deviceAddress = kDeviceAddress, .registersIntegrity = false};

  EdePlacementResult result = PlaceEdeObjects(tables, std::vector{object}, melcohit);

  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  const R read = RowWith(
      PlacedRead(),
      {{&R::IP_Address_Slave_ID, "10.0.0.9"}, {&R::PollTime, "500"}, {&R::Position, "100"}, {&R::StartBit, "3"}});
  const W write = RowWith(PlacedWrite(), {{&W::IP_Address_Slave_ID, "10.0.0.9"},
                                          {&W::Priority, "8"},
                                          {&W::OnChange, "Y"},
                                          {&W::OnTimer, "Y"},
                                          {&W::PollTime, "2000"},
                                          {&W::Position, "200"},
                                          {&W::StartBit, "5"},
                                          {&W::Swap, "Y"}});
  EXPECT_EQ(tables.read[1], read);
  EXPECT_EQ(tables.write[0], write);
  EXPECT_EQ(result.nextReadPosition, 8);
  EXPECT_EQ(result.nextWritePosition, 4);
}

// An address of blanks counts as none, so the import falls back to the typed address instead of
// writing a key that would leave the row looking free.
TEST(EdePlacement, AMelcohitObjectWithoutItsOwnAddressTakesTheTypedOne) {
  AccessTables tables;
  TBACnet_Var object = Chosen(kAnalogOutput, true, true);
  EdeMelcohitColumns blankAddress;
  blankAddress.IP_Address = " ";
  object.melcohit = EdeMelcohitLink(&blankAddress);
  const EdeImportSettings melcohit{.Melcohit = true, .deviceAddress = kDeviceAddress, .registersIntegrity = false};

  EdePlacementResult result = PlaceEdeObjects(tables, std::vector{object}, melcohit);

  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  EXPECT_EQ(result.readAdded, 1u);
  EXPECT_EQ(result.writeAdded, 1u);
  EXPECT_EQ(tables.read[0].IP_Address_Slave_ID, kDeviceAddress);
  EXPECT_EQ(tables.write[0].IP_Address_Slave_ID, kDeviceAddress);
}

// One object without an address is enough to refuse the whole list, including the first object,
// which could have been placed.
TEST(EdePlacement, ObjectsWithNoAddressAtAllAreRefusedAndNothingIsAdded) {
  AccessTables tables;
  tables.read[0] = Occupied<R>(A, "0");
  const AccessTables before = tables;
  TBACnet_Var addressed = Chosen(kAnalogOutput, true, true);
  EdeMelcohitColumns ownAddress;
  ownAddress.IP_Address = "10.0.0.9";
  addressed.melcohit = EdeMelcohitLink(&ownAddress);
  // The two objects without an address would make three rows, one for the analog input and two for
  // the binary value. The message says 2 because it counts objects.
  const std::vector objects{addressed, Chosen(kAnalogInput, true, false), Chosen(kBinaryValue, true, true)};
  const EdeImportSettings untyped{.Melcohit = true, .deviceAddress = "", .registersIntegrity = false};

  EdePlacementResult result = PlaceEdeObjects(tables, objects, untyped);

  EXPECT_FALSE(result.Placed());
  EXPECT_EQ(result.readAdded, 0u);
  EXPECT_EQ(result.writeAdded, 0u);
  EXPECT_TRUE(SameTables(tables, before));
  EXPECT_EQ(EdeImportRefusal(EnglishTexts(), result),
            "The EDE import has no device address for 2 of the chosen objects: type the ID or IP address of the "
            "BACnet device. Nothing was imported.");
}

// Import decides before read and write do. A list that yields no rows is still a success, with
// both counts at zero.
TEST(EdePlacement, ObjectWithoutImportMakesNoRow) {
  AccessTables tables;
  TBACnet_Var object = Chosen(kAnalogOutput, true, true);
  object.import = false;

  EdePlacementResult result = PlaceEdeObjects(tables, std::vector{object}, Standard());

  ASSERT_TRUE(result.Placed());
  EXPECT_EQ(result.readAdded, 0u);
  EXPECT_EQ(result.writeAdded, 0u);
  EXPECT_TRUE(SameTables(tables, AccessTables{}));
}

// The three objects ask for read only, both, and write only, which makes two new rows in each
// table. The row that was already there keeps its address.
TEST(EdePlacement, DeviceAddressKeysEveryNewRowOnly) {
  AccessTables tables;
  tables.read[0] = Occupied<R>(A, "0");
  const std::vector objects{Chosen(kAnalogInput, true, false), Chosen(kAnalogOutput, true, true),
                            Chosen(kBinaryValue, false, true)};

  EdePlacementResult result = PlaceEdeObjects(tables, objects, Standard());

  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  ASSERT_EQ(result.readAdded, 2u);
  ASSERT_EQ(result.writeAdded, 2u);
  EXPECT_EQ(tables.read[0].IP_Address_Slave_ID, A);
  EXPECT_EQ(tables.read[1].IP_Address_Slave_ID, kDeviceAddress);
  EXPECT_EQ(tables.read[2].IP_Address_Slave_ID, kDeviceAddress);
  EXPECT_EQ(tables.write[0].IP_Address_Slave_ID, kDeviceAddress);
  EXPECT_EQ(tables.write[1].IP_Address_Slave_ID, kDeviceAddress);
  EXPECT_EQ(tables.read[3], R{});
  EXPECT_EQ(tables.write[2], W{});
}

// Each table is filled without gaps: the first object has no write row, so the second object takes
// write row 0 while it stands at index 1 in the read table.
TEST(EdePlacement, RowsFollowTheObjectsInListOrder) {
  AccessTables tables;
  std::vector objects{Chosen(kAnalogInput, true, false), Chosen(kAnalogOutput, true, true),
                      Chosen(kBinaryValue, true, true)};
  objects[0].object_instance = 1;
  objects[1].object_instance = 2;
  objects[2].object_instance = 3;

  PlaceEdeObjects(tables, objects, Standard());

  EXPECT_EQ(tables.read[0].Instance, "1");
  EXPECT_EQ(tables.read[1].Instance, "2");
  EXPECT_EQ(tables.read[2].Instance, "3");
  EXPECT_EQ(tables.write[0].Instance, "2");
  EXPECT_EQ(tables.write[1].Instance, "3");
  EXPECT_EQ(tables.write[1].Object_Type, "Binary Value");
  EXPECT_EQ(tables.write[1].Data_Type, "Enumerated");
}

TEST(EdePlacement, MnemonicJoinsNameAndDescription) {
  AccessTables tables;
  TBACnet_Var object = Chosen(kAnalogInput, true, false);
  object.object_name = "AI_1";
  object.description = "Room";

  PlaceEdeObjects(tables, std::vector{object}, Standard());

  EXPECT_EQ(tables.read[0].Mnemonic, "AI_1 - Room");
}

// Row 1 has a blank address and therefore ends the table, although rows 2 and 3 below it have one.
// Two objects replace rows 1 and 2, and row 3 must survive unchanged.
TEST(EdePlacement, RowsBelowTheTableEndHoldingJunkAreReplaced) {
  const R first = Occupied<R>(A, "0");
  const R junk = RowWith(Occupied<R>("junk", "77"), {{&R::Enable, "N"},
                                                     {&R::Object_Type, "x"},
                                                     {&R::Destination_Network, "9"},
                                                     {&R::Swap, "Y"},
                                                     {&R::Mnemonic, "junk"}});
  // The same import into a table without the junk gives the reference, so a field left over from
  // an old row, such as Swap or Mnemonic, shows up as a difference.
  AccessTables clean;
  clean.read[0] = first;
  AccessTables tables = clean;
  R blankKeyJunk = junk;
  blankKeyJunk.IP_Address_Slave_ID = " ";
  tables.read[1] = blankKeyJunk;
  tables.read[2] = junk;
  tables.read[3] = junk;
  const std::vector objects{Chosen(kAnalogInput, true, false), Chosen(kBinaryValue, true, false)};

  PlaceEdeObjects(clean, objects, Standard());
  PlaceEdeObjects(tables, objects, Standard());

  // The junk row 3 pushes the next free position to 81, so compare all but the positions.
  EXPECT_EQ(tables.read[1].Position, "81");
  EXPECT_EQ(tables.read[2].Position, "85");
  // Positions are copied from the reference before comparing, since the rows below the table end
  // moved them.
  for (std::size_t i : {1u, 2u}) {
    R placed = tables.read[i];
    placed.Position = clean.read[i].Position;
    EXPECT_EQ(placed, clean.read[i]) << "row " << i + 1;
  }
  EXPECT_EQ(tables.read[3], junk);
}

TEST(EdePlacement, BitStringObjectIsPlacedWith999Bytes) {
  AccessTables tables;

  EdePlacementResult result = PlaceEdeObjects(tables, std::vector{Chosen(kBitStringValue, true, true)}, Standard());

  EXPECT_EQ(tables.read[0].Object_Type, "BitString Value");
  EXPECT_EQ(tables.read[0].NumByte, "999");
  EXPECT_EQ(tables.write[0].Data_Type, "Bit String");
  EXPECT_EQ(tables.write[0].NumByte, "999");
  EXPECT_EQ(result.nextReadPosition, 999);
  EXPECT_EQ(result.nextWritePosition, 999);
}

// The second type is 2 to the power of 40. Its low 32 bits are zero, so narrowing it would turn it
// into an analog input instead of an unknown type.
TEST(EdePlacement, UnknownObjectTypeGetsTheFallbackNames) {
  AccessTables tables;
  const std::vector objects{Chosen(kDevice, true, true), Chosen(std::int64_t{1} << 40, true, true)};

  EdePlacementResult result = PlaceEdeObjects(tables, objects, Standard());

  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(tables.read[i].Object_Type, "");
    EXPECT_EQ(tables.read[i].NumByte, "4");
    EXPECT_EQ(tables.write[i].Object_Type, "");
    EXPECT_EQ(tables.write[i].Data_Type, "Null");
    EXPECT_EQ(tables.write[i].NumByte, "4");
  }
  EXPECT_EQ(result.nextReadPosition, 8);
}

// Rows of 4 bytes follow each other without gaps, so n rows end at 4 * n. Neither count may exceed
// kTableRows, or the loops would write past the tables.
AccessTables FilledTables(std::size_t readRows, std::size_t writeRows) {
  AccessTables tables;
  for (std::size_t i = 0; i < readRows; ++i) {
    tables.read[i] = Occupied<R>(A, std::to_string(4 * i));
  }
  for (std::size_t i = 0; i < writeRows; ++i) {
    tables.write[i] = Occupied<W>(A, std::to_string(4 * i));
  }
  return tables;
}

// Boundary case: 500 rows leave exactly 12 free, and 12 objects must still fit.
TEST(EdePlacement, ObjectsThatExactlyFillTheFreeRowsArePlaced) {
  AccessTables tables = FilledTables(500, kTableRows);
  // Read-only objects need no write row, so the full write table does not matter.
  const std::vector objects(12, Chosen(kAnalogInput, true, false));

  EdePlacementResult result = PlaceEdeObjects(tables, objects, Standard());

  ASSERT_TRUE(result.Placed()) << EdeImportRefusal(EnglishTexts(), result);
  EXPECT_EQ(result.readAdded, 12u);
  // The filled rows end at 2000, so the twelfth object lands at 2000 + 11 * 4 = 2044.
  EXPECT_EQ(tables.read[kTableRows - 1].Position, "2044");
}

// The read table needs readOnly + both rows and the write table writeOnly + both, each compared
// with its own free rows.
struct RefusalCase {
  const char* name;
  std::size_t readFilled;
  std::size_t writeFilled;
  std::size_t readOnly;   // objects with read set
  std::size_t writeOnly;  // objects with write set
  std::size_t both;       // objects with read and write set
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class EdePlacementRefusal : public testing::TestWithParam<RefusalCase> {};

// Space in both tables has to be checked before the first row is written: in the first case all 40
// write rows would fit, yet the write table must stay empty because the read table is short.
TEST_P(EdePlacementRefusal, LeavesBothTablesAsTheyWere) {
  const RefusalCase& c = GetParam();
  AccessTables tables = FilledTables(c.readFilled, c.writeFilled);
  // Marks the first free read row, or row 0 if the table is full. The address stays blank, so the
  // row still counts as free, but writing or clearing it during a refused import would be seen.
  tables.read[c.readFilled < kTableRows ? c.readFilled : 0].Mnemonic = "kept";
  const AccessTables before = tables;
  std::vector<TBACnet_Var> objects;
  objects.insert(objects.end(), c.readOnly, Chosen(kAnalogInput, true, false));
  objects.insert(objects.end(), c.writeOnly, Chosen(kAnalogOutput, false, true));
  objects.insert(objects.end(), c.both, Chosen(kAnalogOutput, true, true));

  EdePlacementResult result = PlaceEdeObjects(tables, objects, Standard());

  EXPECT_FALSE(result.Placed());
  EXPECT_EQ(EdeImportRefusal(EnglishTexts(), result), c.message);
  EXPECT_EQ(result.readAdded, 0u);
  EXPECT_EQ(result.writeAdded, 0u);
  EXPECT_TRUE(SameTables(tables, before));
}

// The message names only the tables that are short and joins them when both are: 10 + 3 = 13 read
// rows against 512 - 500 = 12 free, and 3 write rows against 2. The other cases fix the wording
// for one row needed, one row free and none free.
INSTANTIATE_TEST_SUITE_P(
    EdePlacement, EdePlacementRefusal,
    testing::Values(
        RefusalCase{"ReadTableShortWhileWriteRowsWouldFit", 500, 0, 0, 0, 40,
                    "The EDE import needs 40 rows in the read table, but only 12 rows are free there; nothing was "
                    "imported."},
        RefusalCase{"WriteTableShort", 0, 509, 5, 4, 0,
                    "The EDE import needs 4 rows in the write table, but only 3 rows are free there; nothing was "
                    "imported."},
        RefusalCase{"OneRowFree", 0, 511, 0, 2, 0,
                    "The EDE import needs 2 rows in the write table, but only 1 row is free there; nothing was "
                    "imported."},
        RefusalCase{"TableFull", kTableRows, 0, 1, 0, 0,
                    "The EDE import needs 1 row in the read table, but no row is free there; nothing was imported."},
        RefusalCase{"BothTablesShort", 500, 510, 10, 0, 3,
                    "The EDE import needs 13 rows in the read table, but only 12 rows are free there, and 3 rows in "
                    "the write table, but only 2 rows are free there; nothing was imported."}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
