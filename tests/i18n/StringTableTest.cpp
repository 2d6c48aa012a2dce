#include <gtest/gtest.h>

#include <algorithm>

#include "i18n/DefaultTexts.h"
#include "i18n/StringTable.h"

namespace rudoridavu {
namespace {

TEST(DefaultTexts, FillExactlyThreeThousandSlots) {
  StringTable table;
  EXPECT_EQ(table.StringTableSize(), 0);
  table.LoadDefaultTexts();
  EXPECT_EQ(table.Texts().size(), 3000u);
  EXPECT_EQ(table.StringTableSize(), 3000);
  EXPECT_EQ(table[0], "Begin");
  EXPECT_EQ(table[46], " ");
  EXPECT_EQ(table[2999], " ");
}

TEST(DefaultTexts, CarryTextsInEveryBlockSlotAndABlankElsewhere) {
  StringTable table;
  table.LoadDefaultTexts();
  auto blanks = std::count(table.Texts().begin(), table.Texts().end(), " ");
  EXPECT_EQ(blanks, 1873);
  EXPECT_EQ(3000 - blanks, 1127);
  for (const SlotBlock& block : OtherFamilyBlocks()) {
    for (int slot = block.first; slot <= block.last; ++slot) EXPECT_NE(table[slot], " ") << slot;
  }
}

TEST(DefaultTexts, KeepTheBlanksAndQuotesThatBelongToTheText) {
  StringTable table;
  table.LoadDefaultTexts();
  EXPECT_EQ(table[9], "None Configuration Opened ");
  EXPECT_EQ(table[11], "Opened Configuration of the Converter : ");
  EXPECT_EQ(table[306], " / ");
  EXPECT_EQ(table[404], " BACnet Type ");
  EXPECT_EQ(table[501], "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000 and ");
  EXPECT_EQ(table[657], "Select the BACnet Type in the \"Set Communication\" section");
  EXPECT_EQ(table[40], table[44]);
  EXPECT_EQ(table[44], "Error with banks created!");
  EXPECT_EQ(table[2315], "Device not found in network");
  EXPECT_EQ(table[2903],
            "!! With Object Type \"Life Safety Point\" or \"Life Safety Zone\" Property have to be \"Mode (160)\"");
}

TEST(DefaultTexts, ReloadingForgetsEveryChange) {
  StringTable table;
  table.LoadDefaultTexts();
  table.Set(12, "Informazioni");
  table.LoadDefaultTexts();
  EXPECT_EQ(table[12], "Information");
}

TEST(StringTable, SlotsOutsideTheTableReadEmptyAndIgnoreWrites) {
  StringTable table;
  table.LoadDefaultTexts();
  table.Set(3000, "x");
  table.Set(-1, "x");
  EXPECT_EQ(table[3000], "");
  EXPECT_EQ(table[-1], "");
  EXPECT_EQ(table.Texts().size(), 3000u);
}

}  // namespace
}  // namespace rudoridavu
