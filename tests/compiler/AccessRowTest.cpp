/*
 * Checks how one XML row becomes a 48-byte access row, down to the offset and order of its bytes.
 * Two full rows and the rows without attributes are compared with bytes written out in full; the
 * case tables then change a few attributes of a full row and list the bytes that must differ.
 * Compile is the common path: it writes the attributes as XML, parses them, and hands the element
 * to the read or write compiler. The layout and store tests check the field table and the
 * low-level writes without any XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "compiler/AccessFiles.h"
#include "compiler/AccessRow.h"
#include "compiler/RowCompile.h"

namespace rudoridavu {
namespace {

using test::Attributes;
using test::Bytes;
using test::Hex;

enum class Kind { Read, Write };

// Bank type 0 makes IP_Address_Slave_ID a dotted address, while 1 makes it a station number; the
// address cases cover both, and other values too.
AccessRow Compile(Kind kind, const Attributes& attributes, std::int32_t bankType = 0) {
  pugi::xml_document doc;
  // A parse failure is recorded but does not stop the helper, so the row comparison that follows
  // may fail as well.
  EXPECT_TRUE(doc.load_string(test::RowElement(attributes).c_str()));
  RowContext context{bankType};
  return kind == Kind::Read ? CompileReadRow(doc.first_child(), context) : CompileWriteRow(doc.first_child(), context);
}

// Copies the row into the type that Hex returns, so the two compare directly and a mismatch prints
// as a list of bytes.
Bytes AllOf(const AccessRow& row) { return {row.bytes.begin(), row.bytes.end()}; }

TEST(AccessRowLayout, FillsFortyEightBytesInOrderLeavingBytesFifteenAndFortyThreeReserved) {
  std::vector<bool> covered(kAccessRowSize, false);
  std::size_t end = 0;
  for (std::size_t i = 0; i < AccessRowLayout().size(); ++i) {
    const RowFieldPlace& place = AccessRowLayout()[i];
    // The table must follow the numeric order of RowField, so a field's value is also its index in
    // the table.
    EXPECT_EQ(static_cast<std::size_t>(place.field), i);
    // Starting at or after the previous end rules out overlap. Gaps are allowed here and are
    // pinned down by the last loop, which accepts only bytes 15 and 43.
    EXPECT_GE(place.offset, end);
    end = place.offset + place.width;
    for (std::size_t b = place.offset; b < end; ++b) covered[b] = true;
  }
  EXPECT_EQ(end, kAccessRowSize);
  for (std::size_t b = 0; b < kAccessRowSize; ++b) EXPECT_EQ(covered[b], b != 15 && b != 43) << "byte " << b;
}

TEST(AccessRow, ResetIsZerosWithFactorOne) {
  Bytes expected(kAccessRowSize, 0);
  // The factor sits in the last four bytes as a little-endian single: 1.0 is 3F800000, stored as
  // 00 00 80 3F. The row is therefore not all zeros after a reset.
  std::copy_n(Hex("00 00 80 3F").begin(), 4, expected.begin() + 44);
  EXPECT_EQ(AllOf(ResetAccessRow()), expected);
}

TEST(AccessRow, StoreKeepsTheLowBitsAndClearsWideFields) {
  AccessRow row;
  // A nonzero fill shows which bytes a store touches; on a zeroed row, uncleared upper bytes would
  // go unnoticed.
  row.bytes.fill(0xEE);
  // Position is two bytes wide, so 0x12345 loses its top digit and 0x2345 is stored low byte
  // first, as 45 23.
  StoreRowField(row, RowField::Position, 0x12345);
  // The address field is eight bytes wide but the value fills only four. The other four must
  // become zero, while byte 8, just past the field, keeps its EE.
  StoreRowField(row, RowField::SlaveAddress, 0xC0A80005);
  EXPECT_EQ(Bytes(row.bytes.begin() + 22, row.bytes.begin() + 24), Hex("45 23"));
  EXPECT_EQ(Bytes(row.bytes.begin(), row.bytes.begin() + 9), Hex("05 00 A8 C0 00 00 00 00 EE"));
  EXPECT_EQ(RowFieldValue(row, RowField::Position), 0x2345u);
}

TEST(RowCompile, FullReadRowGivesItsFortyEightBytes) {
  EXPECT_EQ(AllOf(Compile(Kind::Read, test::kFullReadRow)),
            Hex("14 00 A8 C0 00 00 00 00 0C 00 00 04 02 00 00 00 55 00 00 00 00 00 00 00 "
                "E8 03 00 00 01 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F"));
}

// Byte 12 is 12 in hex: 02 for bank type 0 plus 10 for OnChange. PollTime is 1000, yet bytes 24 to
// 27 are zero because OnTimer is N. IntToFloat sets 04 in byte 14 and lets the factor 0.1 through
// as CD CC CC 3D.
TEST(RowCompile, FullWriteRowGivesItsFortyEightBytes) {
  EXPECT_EQ(AllOf(Compile(Kind::Write, test::kFullWriteRow)),
            Hex("15 00 A8 C0 00 00 00 00 0F 04 08 04 12 00 04 00 55 00 02 00 00 00 0A 00 "
                "00 00 00 00 05 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 CD CC CC 3D"));
}

// A missing attribute is not simply zero: the poll time of a read row becomes 1000, and network
// and destination length become 1.
TEST(RowCompile, RowWithoutAttributesKeepsTheFallBacks) {
  EXPECT_EQ(AllOf(Compile(Kind::Read, {})),
            Hex("00 00 00 00 00 00 00 00 0C 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 "
                "E8 03 00 00 00 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F"));
  // With bank type 1 a missing station becomes 1 and byte 12 becomes 04. The poll time stays zero,
  // since a write row needs OnTimer for it.
  EXPECT_EQ(AllOf(Compile(Kind::Write, {}, 1)),
            Hex("01 00 00 00 00 00 00 00 0F 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 "
                "00 00 00 00 00 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F"));
}

// A run of expected bytes starting at offset, counted from the start of the row.
struct Placed {
  std::size_t offset;
  Bytes bytes;
};

// A full row with some attributes (or the bank type) changed: the listed
// bytes change, every other byte stays as in the full row of bank type 0.
struct FieldCase {
  // Becomes part of the test name, so it must be unique within its table and hold only letters,
  // digits or underscores.
  const char* name;
  Kind kind;
  Attributes overrides;
  // Empty when the overrides must have no effect. A run may also list bytes that equal the full
  // row, to show the whole field.
  std::vector<Placed> changed;
  // Last and defaulted, so that a case for bank type 0 can leave it out.
  std::int32_t bankType = 0;
};

// Makes GoogleTest print the case name instead of the raw bytes of the struct. It is found by
// argument-dependent lookup, so it has to stay in the namespace of FieldCase.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class CompiledField : public testing::TestWithParam<FieldCase> {};

// Takes the full row, writes the listed runs over it and compares all 48 bytes, so an unlisted
// side effect fails too. For MstpStation, bytes 0 to 7 become 0C and seven zeros, and byte 12 goes
// from 02 to 04. The start is always compiled with bank type 0, so a case with another type must
// list its address and byte 12.
TEST_P(CompiledField, ChangesOnlyItsBytes) {
  const FieldCase& c = GetParam();
  const Attributes& full = c.kind == Kind::Read ? test::kFullReadRow : test::kFullWriteRow;
  Bytes expected = AllOf(Compile(c.kind, full));  // the full rows above, with bank type 0
  // Runs are applied in order, and each must end within the row, because the copy does not check
  // the length.
  for (const Placed& change : c.changed)
    std::copy(change.bytes.begin(), change.bytes.end(), expected.begin() + change.offset);
  EXPECT_EQ(AllOf(Compile(c.kind, test::With(full, c.overrides), c.bankType)), expected);
}

// Generic, because GoogleTest passes its own wrapper around the case, whose param member is the
// FieldCase.
auto CaseName = [](const auto& param) { return std::string(param.param.name); };

const Bytes kNoAddress = Hex("00 00 00 00 00 00 00 00");
// Expected in written order as C0 A8 00 0F, then the port 47808 high byte first as BA C0.
const std::string kRoutedIp = "192.168.0.15:47808";

// clang-format off
const FieldCase kAddressCases[] = {
    {"IpAddressFourthOctetFirst", Kind::Read, {{"IP_Address_Slave_ID", "192.168.0.5"}}, {{0, Hex("05 00 A8 C0 00 00 00 00")}}},
    {"IpPartsTrimmed", Kind::Read, {{"IP_Address_Slave_ID", " 192 . 168 . 0 . 5 "}}, {{0, Hex("05 00 A8 C0")}}},
    {"IpTwoPartsGiveZero", Kind::Read, {{"IP_Address_Slave_ID", "192.168"}}, {{0, kNoAddress}}},
    {"IpThreePartsGiveZero", Kind::Read, {{"IP_Address_Slave_ID", "192.168.0"}}, {{0, kNoAddress}}},
    {"IpEmptyGivesZero", Kind::Write, {{"IP_Address_Slave_ID", ""}}, {{0, kNoAddress}}},
    {"IpBadPartCountsZero", Kind::Read, {{"IP_Address_Slave_ID", "192.x.0.5"}}, {{0, Hex("05 00 00 C0")}}},
    {"IpFifthPartSpoilsTheFourth", Kind::Read, {{"IP_Address_Slave_ID", "192.168.0.5.7"}}, {{0, Hex("00 00 A8 C0")}}},
    {"IpSumWrapsAtThirtyTwoBits", Kind::Read, {{"IP_Address_Slave_ID", "300.0.0.1"}}, {{0, Hex("01 00 00 2C")}}},
    {"MstpStation", Kind::Read, {{"IP_Address_Slave_ID", "12"}}, {{0, Hex("0C 00 00 00 00 00 00 00")}, {12, Hex("04")}}, 1},
    {"MstpEmptyIsStationOne", Kind::Write, {{"IP_Address_Slave_ID", ""}}, {{0, Hex("01 00 00 00 00 00 00 00")}, {12, Hex("14")}}, 1},
    {"MstpMissingIsStationOne", Kind::Read, {{"IP_Address_Slave_ID", std::nullopt}}, {{0, Hex("01 00 00 00")}, {12, Hex("04")}}, 1},
    {"MstpKeepsLowByte", Kind::Read, {{"IP_Address_Slave_ID", "300"}}, {{0, Hex("2C 00 00 00")}, {12, Hex("04")}}, 1},
    {"MstpDottedIsStationOne", Kind::Read, {{"IP_Address_Slave_ID", "192.168.0.5"}}, {{0, Hex("01 00 00 00")}, {12, Hex("04")}}, 1},
    {"TypeTwoGivesZeroAndBitEight", Kind::Read, {}, {{0, kNoAddress}, {12, Hex("08")}}, 2},
    {"TypeSevenGivesZeroAndNoBit", Kind::Write, {}, {{0, kNoAddress}, {12, Hex("10")}}, 7},
    {"NegativeTypeGivesZeroAndNoBit", Kind::Read, {}, {{0, kNoAddress}, {12, Hex("00")}}, -1},
    {"MstpTypeBitFour", Kind::Write, {{"IP_Address_Slave_ID", "2"}}, {{0, Hex("02 00 00 00")}, {12, Hex("14")}}, 1},
};

// Byte 34 holds the length and the address follows from byte 35, high byte first, unlike the slave
// address. The length picks the reading: 1 or 2 take a number, M with a digit takes a comma list,
// and others an endpoint with port. Length 258 is cut to 2 before that choice, so 1000 gives 02 03
// E8. In a list a bad item leaves a zero in its place, so 10, 300, 7 gives 0A 00 07, and storing
// stops after eight items, which keeps byte 43 clear.
const FieldCase kDestinationCases[] = {
    {"SixWithPort", Kind::Read, {{"Destination_Length", "6"}, {"Destination_Address", kRoutedIp}},
     {{34, Hex("06 C0 A8 00 0F BA C0 00 00")}}},
    {"SixWithoutPortKeepsLength", Kind::Read, {{"Destination_Length", "6"}, {"Destination_Address", "192.168.0.15"}},
     {{34, Hex("06 00 00 00 00 00 00 00 00")}}},
    {"SixPortOutOfRange", Kind::Write, {{"Destination_Length", "6"}, {"Destination_Address", "192.168.0.15:70000"}},
     {{34, Hex("06 00 00 00 00 00 00")}}},
    {"LengthTrimmed", Kind::Read, {{"Destination_Length", " 6 "}, {"Destination_Address", " 192.168.0.15 : 47808 "}},
     {{34, Hex("06 C0 A8 00 0F BA C0")}}},
    {"OtherLengthReadsAnEndpoint", Kind::Read, {{"Destination_Length", "3"}, {"Destination_Address", kRoutedIp}},
     {{34, Hex("03 C0 A8 00 0F BA C0")}}},
    {"TwoHighByteFirst", Kind::Read, {{"Destination_Length", "2"}, {"Destination_Address", "1000"}},
     {{34, Hex("02 03 E8")}}},
    {"TwoEmptyIsOne", Kind::Write, {{"Destination_Length", "2"}, {"Destination_Address", ""}}, {{34, Hex("02 00 01")}}},
    {"OneKeepsLowByte", Kind::Read, {{"Destination_Length", "1"}, {"Destination_Address", "258"}}, {{34, Hex("01 02")}}},
    {"OneNotANumberIsZero", Kind::Read, {{"Destination_Length", "1"}, {"Destination_Address", "x"}}, {{35, Hex("00")}}},
    {"OneBlankIsNotANumber", Kind::Read, {{"Destination_Length", "1"}, {"Destination_Address", " 5"}}, {{35, Hex("00")}}},
    {"EmptyLengthIsOne", Kind::Read, {{"Destination_Length", ""}, {"Destination_Address", "5"}}, {{34, Hex("01 05")}}},
    {"LengthTwoHundredFiftyEightIsTwo", Kind::Read, {{"Destination_Length", "258"}, {"Destination_Address", "1000"}},
     {{34, Hex("02 03 E8")}}},
    {"ListSkipsItemsOutOfRange", Kind::Read, {{"Destination_Length", "M3"}, {"Destination_Address", "10, 300, 7"}},
     {{34, Hex("03 0A 00 07")}}},
    {"ListLowerCaseAndTrailingComma", Kind::Write, {{"Destination_Length", " m2 "}, {"Destination_Address", "10,20,"}},
     {{34, Hex("02 0A 14 00")}}},
    {"ListEmptyItemKeepsItsPlace", Kind::Read, {{"Destination_Length", "M3"}, {"Destination_Address", "1,,3"}},
     {{34, Hex("03 01 00 03")}}},
    {"ListStoresEightItemsAtMost", Kind::Read,
     {{"Destination_Length", "M8"}, {"Destination_Address", "1,2,3,4,5,6,7,8,9,10"}},
     {{34, Hex("08 01 02 03 04 05 06 07 08")}, {43, Hex("00")}}},
    {"ListLengthIsNotChecked", Kind::Read, {{"Destination_Length", "M2"}, {"Destination_Address", "1,2,3"}},
     {{34, Hex("02 01 02 03")}}},
    {"ListEmptyStoresNothing", Kind::Read, {{"Destination_Length", "M3"}, {"Destination_Address", ""}},
     {{34, Hex("03 00 00 00")}}},
    {"ListWithoutDigitIsOne", Kind::Read, {{"Destination_Length", "M"}, {"Destination_Address", "5"}},
     {{34, Hex("01 05")}}},
    {"CompiledWithoutEnableDestination", Kind::Write,
     {{"Enable_Destination", "N"}, {"Destination_Network", "2001"}, {"Destination_Length", "2"},
      {"Destination_Address", "300"}},
     {{32, Hex("D1 07 02 01 2C")}}},
    {"EnableDestinationSetsOptionTwo", Kind::Read, {{"Enable_Destination", " y "}}, {{14, Hex("02")}}},
    {"NetworkMissingIsOne", Kind::Read, {{"Destination_Network", std::nullopt}}, {{32, Hex("01 00")}}},
};

// The conversion flag sets 04 in byte 14 and decides whether the factor is read at all. It must be
// exactly Y, whereas Swap and OnTimer also accept blanks and lower case. Each direction heeds only
// its own flag, FloatToInt for reads and IntToFloat for writes. Where bytes 44 to 47 are not
// listed for a read row, the factor is expected to stay 1.0; the text 2.5e1 is 25, stored as 00 00
// C8 41.
const FieldCase kFactorCases[] = {
    {"CommaIsTheDecimalPoint", Kind::Read, {{"FloatToInt", "Y"}, {"MultiplicationFactor", "0,5"}},
     {{14, Hex("04")}, {44, Hex("00 00 00 3F")}}},
    {"PointIsTheDecimalPoint", Kind::Read, {{"FloatToInt", "Y"}, {"MultiplicationFactor", "0.5"}},
     {{14, Hex("04")}, {44, Hex("00 00 00 3F")}}},
    {"TrimmedWithExponent", Kind::Read, {{"FloatToInt", "Y"}, {"MultiplicationFactor", " 2.5e1 "}},
     {{14, Hex("04")}, {44, Hex("00 00 C8 41")}}},
    {"RoundedToSingle", Kind::Write, {{"MultiplicationFactor", "0,1"}}, {{44, Hex("CD CC CC 3D")}}},
    {"NotANumberIsOne", Kind::Read, {{"FloatToInt", "Y"}, {"MultiplicationFactor", "abc"}}, {{14, Hex("04")}}},
    {"EmptyIsOne", Kind::Read, {{"FloatToInt", "Y"}, {"MultiplicationFactor", ""}}, {{14, Hex("04")}}},
    {"FlagClearIgnoresTheFactor", Kind::Read, {{"FloatToInt", "N"}, {"MultiplicationFactor", "0.5"}}, {}},
    {"FlagLowerCaseIsClear", Kind::Read, {{"FloatToInt", "y"}, {"MultiplicationFactor", "0.5"}}, {}},
    {"FlagWithBlankIsClear", Kind::Read, {{"FloatToInt", " Y"}, {"MultiplicationFactor", "0.5"}}, {}},
    {"ReadRowIgnoresIntToFloat", Kind::Read, {{"IntToFloat", "Y"}, {"MultiplicationFactor", "0.5"}}, {}},
    {"WriteFlagClear", Kind::Write, {{"IntToFloat", "N"}}, {{14, Hex("00")}, {44, Hex("00 00 80 3F")}}},
    {"WriteRowIgnoresFloatToInt", Kind::Write, {{"IntToFloat", std::nullopt}, {"FloatToInt", "Y"}},
     {{14, Hex("00")}, {44, Hex("00 00 80 3F")}}},
};

// Byte 14 collects options as bits: 01 for Swap, 02 for Enable_Destination, 04 for the conversion
// and 08 for OnCMD. The full write row already has 04, so adding Swap and OnCMD gives 0D. A write
// row takes PollTime only with OnTimer set, while a read row takes it regardless.
const FieldCase kTimerAndFlagCases[] = {
    {"TimerClearGivesZero", Kind::Write, {{"OnTimer", "N"}, {"PollTime", "500"}}, {{24, Hex("00 00 00 00")}}},
    {"TimerSetGivesPollTime", Kind::Write, {{"OnTimer", "Y"}, {"PollTime", "500"}}, {{24, Hex("F4 01 00 00")}}},
    {"TimerSetEmptyPollTimeIs1000", Kind::Write, {{"OnTimer", "Y"}, {"PollTime", ""}}, {{24, Hex("E8 03 00 00")}}},
    {"TimerTrimmedLowerCase", Kind::Write, {{"OnTimer", " y "}, {"PollTime", "500"}}, {{24, Hex("F4 01")}}},
    {"TimerMissingGivesZero", Kind::Write, {{"OnTimer", std::nullopt}, {"PollTime", "500"}}, {{24, Hex("00 00")}}},
    {"ReadPollTimeNeedsNoTimer", Kind::Read, {{"OnTimer", "N"}, {"PollTime", "500"}}, {{24, Hex("F4 01 00 00")}}},
    {"ReadPollTimeEmptyIs1000", Kind::Read, {{"PollTime", ""}}, {{24, Hex("E8 03 00 00")}}},
    {"SwapTrimmedLowerCase", Kind::Read, {{"Swap", " y "}}, {{14, Hex("01")}}},
    {"SwapYesIsClear", Kind::Write, {{"Swap", "YES"}}, {}},
    {"OnCmdSetsOptionEight", Kind::Write, {{"OnCMD", "y"}, {"Swap", "Y"}}, {{14, Hex("0D")}}},
    {"OnChangeClear", Kind::Write, {{"OnChange", "N"}}, {{12, Hex("02")}}},
    {"ReadRowIgnoresWriteFlags", Kind::Read,
     {{"OnCMD", "Y"}, {"OnChange", "Y"}, {"OnTimer", "Y"}, {"Priority", "8"}, {"Data_Type", "Real"}}, {}},
};

// Numbers are read as signed 32-bit values first and cut to the field width afterwards. So 70000,
// hex 11170, leaves 70 11 in Position and -1 fills Instance with FF, but 2147483648 does not fit
// and gives zero. A leading blank also makes a number invalid, though names are trimmed and
// matched without case. Object_Type and Property accept a number in place of a name; Data_Type
// does not, so "4" gives 00.
const FieldCase kNumberAndNameCases[] = {
    {"UnknownObjectTypeIsZero", Kind::Write, {{"Object_Type", "Analog Values"}}, {{18, Hex("00 00")}}},
    {"ObjectTypeNameWithoutCase", Kind::Read, {{"Object_Type", "  multi-state value "}}, {{18, Hex("13 00")}}},
    {"ObjectTypeNumber", Kind::Read, {{"Object_Type", "130"}}, {{18, Hex("82 00")}}},
    {"UnknownPropertyIsZero", Kind::Read, {{"Property", "Present Value"}}, {{16, Hex("00 00")}}},
    {"PropertyNumber", Kind::Write, {{"Property", "1000"}}, {{16, Hex("E8 03")}}},
    {"PropertyMode", Kind::Write, {{"Property", "Mode (160)"}}, {{16, Hex("A0 00")}}},
    {"DataTypeNumberIsNull", Kind::Write, {{"Data_Type", "4"}}, {{9, Hex("00")}}},
    {"DataTypeObjectId", Kind::Write, {{"Data_Type", "object id"}}, {{9, Hex("0C")}}},
    {"InstanceLargestThirtyTwoBitInteger", Kind::Read, {{"Instance", "2147483647"}}, {{28, Hex("FF FF FF 7F")}}},
    {"InstanceAboveThirtyTwoBitsIsZero", Kind::Read, {{"Instance", "2147483648"}}, {{28, Hex("00 00 00 00")}}},
    {"InstanceMaximumBACnet", Kind::Write, {{"Instance", "4194303"}}, {{28, Hex("FF FF 3F 00")}}},
    {"InstanceNegativeKeepsLowBits", Kind::Read, {{"Instance", "-1"}}, {{28, Hex("FF FF FF FF")}}},
    {"InstanceWithBlankIsZero", Kind::Read, {{"Instance", " 7"}}, {{28, Hex("00 00 00 00")}}},
    {"NumByteKeepsLowByte", Kind::Read, {{"NumByte", "300"}}, {{11, Hex("2C")}}},
    {"PositionKeepsLowWord", Kind::Read, {{"Position", "70000"}}, {{22, Hex("70 11")}}},
    {"MaxErrorAndStartBit", Kind::Write, {{"MaxError", "3"}, {"StartBit", "7"}}, {{13, Hex("07")}, {20, Hex("03 00")}}},
    {"PriorityWithSign", Kind::Write, {{"Priority", "+16"}}, {{10, Hex("10")}}},
    {"PriorityNotANumberIsZero", Kind::Write, {{"Priority", "high"}}, {{10, Hex("00")}}},
    {"MnemonicIsNotCompiled", Kind::Write, {{"Mnemonic", "Room 1 & 2"}}, {}},
    {"UnknownAttributeIsIgnored", Kind::Read, {{"Comment", "x"}}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Address, CompiledField, testing::ValuesIn(kAddressCases), CaseName);
// The first argument prefixes the test names, as in
// Destination/CompiledField.ChangesOnlyItsBytes/SixWithPort, so one table or one case can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Destination, CompiledField, testing::ValuesIn(kDestinationCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Factor, CompiledField, testing::ValuesIn(kFactorCases), CaseName);
INSTANTIATE_TEST_SUITE_P(TimerAndFlags, CompiledField, testing::ValuesIn(kTimerAndFlagCases), CaseName);
// A new table needs such a line of its own; without it, its cases compile but do not run.
INSTANTIATE_TEST_SUITE_P(NumbersAndNames, CompiledField, testing::ValuesIn(kNumberAndNameCases), CaseName);

TEST(RowCompile, AttributesInAnyOrderAndFirstOfTwinsCount) {
  // Reversing the list puts each attribute after those it used to precede, for example OnTimer
  // after PollTime, so the compiler must look attributes up by name.
  Attributes reversed(test::kFullWriteRow.rbegin(), test::kFullWriteRow.rend());
  EXPECT_EQ(Compile(Kind::Write, reversed), Compile(Kind::Write, test::kFullWriteRow));

  pugi::xml_document doc;
  // Built directly in the tree, since an element with two attributes of one name is not
  // well-formed XML text. The first value, 7, must win.
  pugi::xml_node row = doc.append_child("row");
  row.append_attribute("Position") = "7";
  row.append_attribute("Position") = "9";
  EXPECT_EQ(RowFieldValue(CompileReadRow(row, {}), RowField::Position), 7u);
}

}  // namespace
}  // namespace rudoridavu
