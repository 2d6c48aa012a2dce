#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/AccessFiles.h"
#include "compiler/Bank1Image.h"
#include "compiler/Bank1Images.h"
#include "compiler/TableBank.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using test::Attributes;
using test::Bytes;
using test::RowElement;

// A read or write row told apart by its Position.
std::string ReadRow(int position, std::optional<std::string> enable = "Y") {
  return RowElement(test::With(test::kFullReadRow, {{"Position", std::to_string(position)}, {"Enable", enable}}));
}
std::string WriteRow(int position, std::optional<std::string> enable = "Y") {
  return RowElement(test::With(test::kFullWriteRow, {{"Position", std::to_string(position)}, {"Enable", enable}}));
}

class AccessTablesCompile : public testing::Test {
 protected:
  test::TempFolder folder;
  std::string path = folder / "BACnet_Master_Access.xml";
  std::unique_ptr<TableRows> rows = std::make_unique<TableRows>();
  BankParameters standard;
  BankParameters esp32;

  void SetUp() override {
    ResetStandardParameters(standard);
    ResetEsp32Parameters(esp32);
    ResetTableRows(*rows);
  }

  AccessTablesRead ReadText(const std::string& text, std::int32_t bankType = 0) {
    test::WriteFile(path, text);
    return ReadAccessTables(path, bankType, *rows, standard, esp32);
  }

  Bytes TableBank() {
    Bytes bank(kMaxTableBankSize, 0xEE);
    bank.resize(BuildTableBank(*rows, bank));
    return bank;
  }

  std::uint32_t PositionAt(std::size_t slot) { return RowFieldValue(rows->slots[slot], RowField::Position); }
  std::uint32_t ServiceAt(std::size_t slot) { return RowFieldValue(rows->slots[slot], RowField::Service); }

  // Offset 260 of both built bank 1 images.
  std::pair<std::uint32_t, std::uint32_t> RowCountInBank1() {
    test::Bank1Bytes standardImage{};
    test::Bank1Bytes esp32Image{};
    BuildStandardBank1(standard, standardImage);
    BuildEsp32Bank1(esp32, esp32Image);
    return {test::U32At(standardImage, 260), test::U32At(esp32Image, 260)};
  }
};

TEST_F(AccessTablesCompile, ReadRowsThenWriteRowsSkippingDisabledOnes) {
  AccessTablesRead read = ReadText(test::AccessFile({ReadRow(1), ReadRow(2, "N"), ReadRow(3)}, {WriteRow(4)}));
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.rowCount, 3u);
  EXPECT_EQ(rows->count, 3u);
  EXPECT_EQ(PositionAt(0), 1u);
  EXPECT_EQ(PositionAt(1), 3u);
  EXPECT_EQ(PositionAt(2), 4u);
  EXPECT_EQ(ServiceAt(1), 12u);
  EXPECT_EQ(ServiceAt(2), 15u);

  Bytes bank = TableBank();
  ASSERT_EQ(bank.size(), 144u);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(std::equal(rows->slots[slot].bytes.begin(), rows->slots[slot].bytes.end(), bank.begin() + 48 * slot));
  }
  EXPECT_EQ(RowCountInBank1(), std::make_pair(3u, 3u));
}

TEST_F(AccessTablesCompile, WriteSectionFirstInTheFileStillFollowsTheReadRows) {
  ReadText("<BACnet_Master_Access><BACnet_Write>" + WriteRow(9) + "</BACnet_Write><BACnet_Read>" + ReadRow(1) +
           "</BACnet_Read></BACnet_Master_Access>");
  ASSERT_EQ(rows->count, 2u);
  EXPECT_EQ(ServiceAt(0), 12u);
  EXPECT_EQ(ServiceAt(1), 15u);
}

TEST_F(AccessTablesCompile, AnyChildElementIsARowAndOtherNodesAreNot) {
  ReadText("<BACnet_Master_Access><BACnet_Read><!-- note -->" + RowElement({{"Position", "5"}}, "item") +
           "text<?pi x?>" + ReadRow(6) + "</BACnet_Read></BACnet_Master_Access>");
  ASSERT_EQ(rows->count, 2u);
  EXPECT_EQ(PositionAt(0), 5u);
  EXPECT_EQ(PositionAt(1), 6u);
}

TEST_F(AccessTablesCompile, OnlyTheFirstSectionOfANameCounts) {
  ReadText("<BACnet_Master_Access><BACnet_Read>" + ReadRow(1) + "</BACnet_Read><BACnet_Read>" + ReadRow(2) +
           "</BACnet_Read></BACnet_Master_Access>");
  ASSERT_EQ(rows->count, 1u);
  EXPECT_EQ(PositionAt(0), 1u);
}

TEST_F(AccessTablesCompile, EveryRowGetsTheCodesOfItsOwnNames) {
  auto row = [](const char* objectType, const char* property) {
    return RowElement(test::With(test::kFullReadRow, {{"Object_Type", objectType}, {"Property", property}}));
  };
  ReadText(test::AccessFile({row("Analog Output", "Mode (160)"), row("Mode (160)", "Units (117)"),
                             row("analog output ", "Analog Output"), row("Analog Output", "Mode (160)")},
                            {}));
  ASSERT_EQ(rows->count, 4u);
  const std::pair<std::uint32_t, std::uint32_t> expected[] = {{1, 160}, {0, 117}, {1, 0}, {1, 160}};
  for (std::size_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(RowFieldValue(rows->slots[slot], RowField::ObjectType), expected[slot].first) << slot;
    EXPECT_EQ(RowFieldValue(rows->slots[slot], RowField::Property), expected[slot].second) << slot;
  }
}

TEST_F(AccessTablesCompile, RowsPastTheLimitAreLeftOut) {
  std::vector<std::string> readRows;
  std::vector<std::string> writeRows;
  for (int i = 0; i < 600; ++i) readRows.push_back(ReadRow(i));
  for (int i = 0; i < 600; ++i) writeRows.push_back(WriteRow(1000 + i));
  AccessTablesRead read = ReadText(test::AccessFile(readRows, writeRows));
  EXPECT_EQ(read.rowCount, kMaxTableRows);
  EXPECT_EQ(TableBank().size(), 49152u);
  EXPECT_EQ(PositionAt(599), 599u);
  EXPECT_EQ(PositionAt(1023), 1000u + 1023 - 600);
  EXPECT_EQ(RowCountInBank1(), std::make_pair(1024u, 1024u));
}

TEST_F(AccessTablesCompile, MissingFileGivesNoRows) {
  SetTableRowCount(7, standard, esp32);
  AccessTablesRead read = ReadAccessTables(path, 0, *rows, standard, esp32);
  EXPECT_EQ(read.load.state, FileState::Missing);
  EXPECT_EQ(read.rowCount, 0u);
  EXPECT_TRUE(TableBank().empty());
  EXPECT_EQ(RowCountInBank1(), std::make_pair(0u, 0u));
}

TEST_F(AccessTablesCompile, MissingSectionsGiveNoRows) {
  EXPECT_EQ(ReadText("<BACnet_Master_Access/>").rowCount, 0u);
  EXPECT_EQ(ReadText("<BACnet_Master_Access><BACnet_Write>" + WriteRow(1) + "</BACnet_Write></BACnet_Master_Access>")
                .rowCount,
            1u);
  // The root element is read whatever comes before it.
  EXPECT_EQ(ReadText("<!-- c -->" + test::AccessFile({ReadRow(1)}, {})).rowCount, 1u);
}

TEST_F(AccessTablesCompile, MalformedFileReportsPathAndPositionAndChangesNothing) {
  ReadText(test::AccessFile({ReadRow(1)}, {}));
  const std::vector<std::uint8_t> firstRow(rows->slots[0].bytes.begin(), rows->slots[0].bytes.end());

  AccessTablesRead read = ReadText("<BACnet_Master_Access>\n<BACnet_Read>\n<row Enable=\"Y\"></BACnet_Read>");
  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find(path), std::string::npos) << read.load.error;
  EXPECT_NE(read.load.error.find("line 3, column"), std::string::npos) << read.load.error;
  EXPECT_EQ(rows->count, 1u);
  EXPECT_EQ(Bytes(rows->slots[0].bytes.begin(), rows->slots[0].bytes.end()), firstRow);
  EXPECT_EQ(RowCountInBank1(), std::make_pair(1u, 1u));
}

struct EnableCase {
  const char* name;
  std::optional<std::string> enable;
  bool compiled;
};

void PrintTo(const EnableCase& c, std::ostream* out) { *out << c.name; }

class AccessTablesEnable : public AccessTablesCompile, public testing::WithParamInterface<EnableCase> {};

TEST_P(AccessTablesEnable, SkipsOnlyN) {
  std::string readRow = ReadRow(1, GetParam().enable);
  std::string writeRow = WriteRow(2, GetParam().enable);
  EXPECT_EQ(ReadText(test::AccessFile({readRow}, {writeRow})).rowCount, GetParam().compiled ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, AccessTablesEnable,
                         testing::Values(EnableCase{"UpperN", "N", false}, EnableCase{"LowerN", "n", false},
                                         EnableCase{"BlanksAroundN", " n ", false}, EnableCase{"Y", "Y", true},
                                         EnableCase{"Empty", "", true}, EnableCase{"Missing", std::nullopt, true},
                                         EnableCase{"No", "No", true}, EnableCase{"Zero", "0", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TableBank, ResetGivesResetRowsAndNoCount) {
  auto rows = std::make_unique<TableRows>();
  rows->slots[1023].bytes.fill(0xEE);
  rows->count = 5;
  ResetTableRows(*rows);
  EXPECT_EQ(rows->count, 0u);
  EXPECT_TRUE(std::all_of(rows->slots.begin(), rows->slots.end(),
                          [](const AccessRow& row) { return row == ResetAccessRow(); }));
}

TEST(TableBank, ShortBufferGetsNothing) {
  auto rows = std::make_unique<TableRows>();
  ResetTableRows(*rows);
  rows->count = 2;
  Bytes buffer(95, 0xEE);
  EXPECT_EQ(BuildTableBank(*rows, buffer), 0u);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));
  buffer.resize(200, 0xEE);
  EXPECT_EQ(BuildTableBank(*rows, buffer), 96u);
  EXPECT_EQ(buffer[96], 0xEE);
}

}  // namespace
}  // namespace rudoridavu
