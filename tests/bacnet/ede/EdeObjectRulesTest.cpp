/*
 * Checks the rules that depend on an object's type: which types are listed, whether an object is
 * commandable, and which choices it starts with. The first two are compared with fixed sets over a
 * whole range of type numbers, so an extra type fails just like a missing one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "bacnet/ede/EdeObjectRules.h"

namespace rudoridavu {
namespace {

const std::set<std::int64_t> kListed = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 39, 45, 46, 48};
// Not a subset of kListed: 30 and 54 are commandable here without being listed.
const std::set<std::int64_t> kCommandableWhenOpen = {1, 2, 4, 5, 14, 19, 30, 45, 46, 48, 54};

TEST(EdeObjectRules, ListsExactlyTheSupportedObjectTypes) {
  for (std::int64_t type = -2; type <= 1100; ++type) {
    EXPECT_EQ(IsListedEdeObjectType(type), kListed.count(type) == 1) << "type " << type;
  }
  // The low 32 bits of INT64_MIN are zero, and 0 is a listed type, so narrowing the number before
  // the lookup would fail here.
  EXPECT_FALSE(IsListedEdeObjectType(INT64_MAX));
  EXPECT_FALSE(IsListedEdeObjectType(INT64_MIN));
}

TEST(EdeObjectRules, ABlankSettableColumnLeavesItToTheObjectType) {
  for (std::int64_t type = -1; type <= 1100; ++type) {
    EXPECT_EQ(IsCommandable("", type), kCommandableWhenOpen.count(type) == 1) << "type " << type;
    EXPECT_EQ(IsCommandable(" \t", type), kCommandableWhenOpen.count(type) == 1) << "type " << type;
  }
}

struct SettableCase {
  const char* name;
  const char* settable;
  std::int64_t type;
  bool expected;
};

class EdeCommandable : public testing::TestWithParam<SettableCase> {};

// A filled column overrides the type both ways. Only a lone y counts, in either case and with
// blanks around it; "YES" makes even type 1 not commandable.
TEST_P(EdeCommandable, FollowsAFilledSettableColumn) {
  EXPECT_EQ(IsCommandable(GetParam().settable, GetParam().type), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdeObjectRules, EdeCommandable,
    testing::Values(SettableCase{"AnalogValueN", "N", 2, false}, SettableCase{"AnalogValueEmpty", "", 2, true},
                    SettableCase{"AnalogInputY", "Y", 0, true}, SettableCase{"AnalogInputEmpty", "", 0, false},
                    SettableCase{"BinaryInputEmpty", "", 3, false}, SettableCase{"BinaryOutputN", "n", 4, false},
                    SettableCase{"LowerCaseY", " y ", 3, true}, SettableCase{"OtherTextIsNotY", "X", 1, false},
                    SettableCase{"YesIsNotY", "YES", 1, false}, SettableCase{"UnlistedTypeY", "Y", 8, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EdeObjectRules, InitialSelectionImportsReadsAndWritesWhatIsCommandable) {
  TBACnet_Var object;
  object.Swap_Read = true;
  object.Swap_Write = true;
  object.commandable = true;
  SetInitialSelection(object);
  EXPECT_TRUE(object.import);
  EXPECT_TRUE(object.read);
  EXPECT_TRUE(object.write);
  EXPECT_FALSE(object.Swap_Read);
  EXPECT_FALSE(object.Swap_Write);

  // Write is still true from the first call, so this shows it is overwritten, not just set.
  object.commandable = false;
  SetInitialSelection(object);
  EXPECT_FALSE(object.write);
}

}  // namespace
}  // namespace rudoridavu
