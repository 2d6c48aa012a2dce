/*
 * Exercises the rules behind the ticks of the listed objects: one flag of one object through
 * SetEdeFlag, all Import flags at once, and a whole swap column. The rules change the vector in
 * place, and SetEdeFlag returns a fault when it refuses. An empty result alone does not prove a
 * change, so the tests also compare the objects, often the whole vector, with an expected copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bacnet/ede/EdeSelection.h"

namespace rudoridavu {
namespace {

// Write starts equal to commandable, so an object that cannot be commanded begins as one that is
// only read.
TBACnet_Var Listed(std::string_view name, bool commandable) {
  TBACnet_Var object;
  object.object_name = name;
  object.commandable = commandable;
  object.import = true;
  object.read = true;
  object.write = commandable;
  return object;
}

class EdeSelection : public testing::Test {
 protected:
  EdeSelection() {
    texts.LoadDefaultTexts();
    objects = {Listed("AO_1", true), Listed("AV_2", true), Listed("AI_3", false), Listed("BI_4", false)};
  }

  StringTable texts;
  std::vector<TBACnet_Var> objects;
};

TEST_F(EdeSelection, TickingWriteOnAnObjectOnlyReadIsRefusedWithItsRowNumber) {
  const std::vector<TBACnet_Var> before = objects;
  const std::optional<CheckFault> fault = SetEdeFlag(objects, 3, EdeFlag::Write, true, texts);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->slot, 713);
  EXPECT_EQ(fault->text, "Error line 4!! The Variable is only in read");
  EXPECT_EQ(objects, before);
}

TEST_F(EdeSelection, TheRefusalTakesTheTextsOfTheLanguageInUse) {
  // Texts 713 and 714 stand on either side of the row number, so the blank before the number has
  // to be part of text 713.
  texts.Set(713, "Errore riga ");
  texts.Set(714, "!! Variabile solo in lettura");
  const std::optional<CheckFault> fault = SetEdeFlag(objects, 2, EdeFlag::Write, true, texts);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->text, "Errore riga 3!! Variabile solo in lettura");
}

TEST_F(EdeSelection, WriteFollowsTheTickOfACommandableObject) {
  // The optional is false when it holds no fault, so EXPECT_FALSE here means that the change was
  // accepted.
  EXPECT_FALSE(SetEdeFlag(objects, 0, EdeFlag::Write, false, texts));
  EXPECT_FALSE(objects[0].write);
  EXPECT_FALSE(SetEdeFlag(objects, 0, EdeFlag::Write, true, texts));
  EXPECT_TRUE(objects[0].write);
}

TEST_F(EdeSelection, ClearingWriteIsAlwaysAllowed) {
  objects[3].write = true;  // as a Melcohit file or an earlier rule may leave it
  EXPECT_FALSE(SetEdeFlag(objects, 3, EdeFlag::Write, false, texts));
  EXPECT_FALSE(objects[3].write);
}

struct FlagCase {
  const char* name;
  EdeFlag flag;
  // A pointer to member lets one test body predict the change for whichever field the flag stands
  // for.
  bool TBACnet_Var::*member;
};

class EdeSelectionFlag : public EdeSelection, public testing::WithParamInterface<FlagCase> {};

TEST_P(EdeSelectionFlag, SetsAndClearsOnlyThatFlagOfThatObject) {
  for (std::size_t index : {std::size_t{0}, std::size_t{3}}) {
    // Setting, clearing and setting again covers both directions whatever value the flag starts
    // with.
    for (bool value : {true, false, true}) {
      std::vector<TBACnet_Var> expected = objects;
      expected[index].*GetParam().member = value;
      EXPECT_FALSE(SetEdeFlag(objects, index, GetParam().flag, value, texts));
      EXPECT_EQ(objects, expected);
    }
  }
}

// Write is left out because it is refused for objects that are not commandable, while these four
// flags are accepted for index 0 and index 3 alike.
INSTANTIATE_TEST_SUITE_P(EdeSelection, EdeSelectionFlag,
                         testing::Values(FlagCase{"Import", EdeFlag::Import, &TBACnet_Var::import},
                                         FlagCase{"Read", EdeFlag::Read, &TBACnet_Var::read},
                                         FlagCase{"SwapRead", EdeFlag::Swap_Read, &TBACnet_Var::Swap_Read},
                                         FlagCase{"SwapWrite", EdeFlag::Swap_Write, &TBACnet_Var::Swap_Write}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EdeSelection, ARowPastTheListChangesNothing) {
  const std::vector<TBACnet_Var> before = objects;
  // With four objects the last index is 3, so 4 is the first one past the list. Even a Write tick
  // there gives no fault.
  EXPECT_FALSE(SetEdeFlag(objects, 4, EdeFlag::Import, false, texts));
  EXPECT_FALSE(SetEdeFlag(objects, 4, EdeFlag::Write, true, texts));
  EXPECT_EQ(objects, before);
}

TEST_F(EdeSelection, SelectAllAndUnselectAllSetOnlyTheImportFlags) {
  // One flag differs beforehand, so a rule that inverted the flags instead of setting them would
  // fail.
  objects[1].import = false;
  std::vector<TBACnet_Var> expected = objects;
  UnselectAllEde(objects);
  for (TBACnet_Var& object : expected) object.import = false;
  EXPECT_EQ(objects, expected);
  SelectAllEde(objects);
  for (TBACnet_Var& object : expected) object.import = true;
  EXPECT_EQ(objects, expected);
}

TEST_F(EdeSelection, TheSwapHeaderFollowsTheFirstObject) {
  // Only the second object is ticked, so the result shows that the first object decides and not
  // whether some object is ticked.
  objects[1].Swap_Read = true;
  ToggleEdeSwapColumn(objects, EdeSwapColumn::Read);  // first clear: set in every object
  for (const TBACnet_Var& object : objects) {
    EXPECT_TRUE(object.Swap_Read);
    EXPECT_FALSE(object.Swap_Write);
  }
  objects[2].Swap_Read = false;
  ToggleEdeSwapColumn(objects, EdeSwapColumn::Read);  // first set: cleared in every object
  for (const TBACnet_Var& object : objects) EXPECT_FALSE(object.Swap_Read);

  // The same rule for the other column: the first object is set, so the column is cleared and
  // Swap_Read stays as it was.
  objects[0].Swap_Write = true;
  ToggleEdeSwapColumn(objects, EdeSwapColumn::Write);
  for (const TBACnet_Var& object : objects) {
    EXPECT_FALSE(object.Swap_Write);
    EXPECT_FALSE(object.Swap_Read);
  }
}

TEST(EdeSelectionEmpty, AnEmptyListTakesEveryRuleQuietly) {
  StringTable texts;
  texts.LoadDefaultTexts();
  std::vector<TBACnet_Var> objects;
  // There is no first object to follow here, so the toggle must cope without reading one.
  ToggleEdeSwapColumn(objects, EdeSwapColumn::Read);
  SelectAllEde(objects);
  UnselectAllEde(objects);
  EXPECT_FALSE(SetEdeFlag(objects, 0, EdeFlag::Write, true, texts));
  EXPECT_TRUE(objects.empty());
}

}  // namespace
}  // namespace rudoridavu
