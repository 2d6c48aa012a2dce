#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bacnet/EngineeringUnits.h"

namespace rudoridavu {
namespace {

TEST(EngineeringUnits, EveryCodeFromZeroHasItsOwnName) {
  std::set<std::string> names;
  int expected = 0;
  for (const EngineeringUnit& unit : EngineeringUnits()) {
    EXPECT_EQ(unit.code, expected++);
    ASSERT_NE(unit.name, nullptr);
    EXPECT_FALSE(std::string(unit.name).empty()) << unit.code;
    EXPECT_TRUE(names.insert(unit.name).second) << unit.name;
    EXPECT_EQ(EngineeringUnitName(unit.code), unit.name);
  }
  EXPECT_GE(expected, 250);
}

TEST(EngineeringUnits, NamesTheCommonCodesAsBACnetDoes) {
  EXPECT_EQ(EngineeringUnitName(62), "degrees-Celsius");
  EXPECT_EQ(EngineeringUnitName(98), "percent");
  EXPECT_EQ(EngineeringUnitName(95), "no-units");
  EXPECT_EQ(EngineeringUnitName(19), "kilowatt-hours");
  EXPECT_EQ(EngineeringUnitName(48), "kilowatts");
  EXPECT_EQ(EngineeringUnitName(0), "square-meters");
}

TEST(EngineeringUnits, CodesWithoutAStandardNameHaveNone) {
  for (std::int64_t code : {-1LL, 256LL, 47808LL, 1LL << 40}) EXPECT_TRUE(EngineeringUnitName(code).empty()) << code;
}

}  // namespace
}  // namespace rudoridavu
