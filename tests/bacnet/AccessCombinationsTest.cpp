/*
 * Tests which object types, properties, data types and byte counts may stand together in a row of
 * the read or write table. The checks build on each other as a row does: an object type gives a
 * code, the code decides which properties fit, and type and property together decide the data
 * type. Most tests run through the program's own name lists and compare with expectations written
 * out here, so a new list entry is tested too. Names are also passed in altered case and with
 * blanks, which the checks must accept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bacnet/AccessCombinations.h"
#include "bacnet/BACnetNames.h"

namespace rudoridavu {
namespace {

// Any number from 128 to 1023 would do; it stands for a type that has no name in the lists.
constexpr int kProprietaryType = 200;

// "Analog Input" as a user might type it: another case, blanks around.
std::string Typed(std::string name) {
  // Only 'A' and 'e' change, which is enough to break an exact comparison: "Present Value (85)"
  // becomes "  PrEsEnt ValuE (85) ".
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c == 'A' ? 'a' : c == 'e' ? 'E' : c; });
  return "  " + name + " ";
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(AccessCombinations, EachTableTakesTheObjectTypesOfItsList) {
  for (const ObjectTypeName& type : ObjectTypeNames()) {
    EXPECT_EQ(Check_Object_Type(Typed(type.name), AccessTable::Read), type.code) << type.name;
    // Every named type may be read, but only one with a place in the write list may be written.
    const bool written = type.writeListPosition != kNotInList;
    EXPECT_EQ(Check_Object_Type(Typed(type.name), AccessTable::Write),
              written ? std::optional(type.code) : std::nullopt)
        << type.name;
  }
  // Spelled out here because the loop above takes its expectation from the type table itself and
  // would not notice a wrong entry there.
  for (const char* readOnly : {"Accumulator", "Multi-State Input", "Analog Input", "Binary Input"}) {
    EXPECT_FALSE(Check_Object_Type(readOnly, AccessTable::Write)) << readOnly;
  }
}

// Both ends are tested from inside and outside. A number in the range is its own code, and a name
// must match in its hyphens: "Multi State Value" is refused.
TEST(AccessCombinations, ProprietaryObjectTypesAre128To1023) {
  for (AccessTable table : {AccessTable::Read, AccessTable::Write}) {
    EXPECT_FALSE(Check_Object_Type("127", table));
    EXPECT_EQ(Check_Object_Type("128", table), 128);
    EXPECT_EQ(Check_Object_Type(" 1023 ", table), 1023);
    EXPECT_FALSE(Check_Object_Type("1024", table));
    EXPECT_FALSE(Check_Object_Type("4", table)) << "a named type's code is not a proprietary number";
    EXPECT_FALSE(Check_Object_Type("Multi State Value", table));
    EXPECT_FALSE(Check_Object_Type("", table));
  }
}

// Tells how the type list of a case is meant: ignored, as the exceptions, or as the only ones
// admitted.
enum class Takers { Every, AllBut, Only };

struct ReadPropertyCase {
  const char* property;
  Takers takers;
  std::vector<std::string> types;
  // Empty for a property that has no fixed number of bytes.
  std::optional<int> bytes;
};

std::ostream& operator<<(std::ostream& out, const ReadPropertyCase& c) { return out << c.property; }

class AccessReadProperties : public testing::TestWithParam<ReadPropertyCase> {};

TEST_P(AccessReadProperties, GoWithTheirObjectTypesAndStandForTheirBytes) {
  const ReadPropertyCase& c = GetParam();
  for (const std::string& type : ReadObjectTypeList()) {
    const bool listed = Contains(c.types, type);
    // For Units, "Binary Input" is listed under AllBut and so refused, while "Analog Input" is not
    // listed and so taken.
    const bool takes = c.takers == Takers::Every || (c.takers == Takers::AllBut ? !listed : listed);
    std::optional<AccessProperty> property = Check_Property(Typed(c.property), AccessTable::Read, ObjectTypeCode(type));
    ASSERT_EQ(property.has_value(), takes) << type;
    if (property) {
      EXPECT_EQ(property->bytes, c.bytes) << type;
    }
  }
  // The proprietary type is in no list, so it is refused only where a property is limited to
  // certain types.
  EXPECT_EQ(Check_Property(c.property, AccessTable::Read, kProprietaryType).has_value(), c.takers != Takers::Only);
  // The byte count can be had in two ways, from the checked property and by its code, and both
  // must agree.
  EXPECT_EQ(ReadPropertyBytes(PropertyCode(c.property)), c.bytes);
}

const std::vector<std::string> kMultiState = {"Multi-State Input", "Multi-State Output", "Multi-State Value"};
const std::vector<std::string> kBinary = {"Binary Input", "Binary Output", "Binary Value"};
// Repeats the two lists above, so a change to one of them has to be made here too.
const std::vector<std::string> kMultiStateAndBinary = {"Multi-State Input", "Multi-State Output", "Multi-State Value",
                                                       "Binary Input",      "Binary Output",      "Binary Value"};

INSTANTIATE_TEST_SUITE_P(AccessRead, AccessReadProperties,
                         testing::Values(ReadPropertyCase{"Present Value (85)", Takers::Every, {}, std::nullopt},
                                         ReadPropertyCase{"Object Identifier (75)", Takers::Every, {}, 4},
                                         ReadPropertyCase{"Units (117)", Takers::AllBut, kMultiStateAndBinary, 4},
                                         ReadPropertyCase{"Scale (187)", Takers::Only, {"Accumulator"}, 1},
                                         ReadPropertyCase{"PreScale (185)", Takers::Only, {"Accumulator"}, 5},
                                         ReadPropertyCase{"Polarity (84)", Takers::Only, kBinary, 1},
                                         ReadPropertyCase{"Event State (36)", Takers::Every, {}, 4},
                                         ReadPropertyCase{"Status Flags (111)", Takers::Every, {}, 1},
                                         ReadPropertyCase{"Object Type (79)", Takers::Every, {}, 2},
                                         ReadPropertyCase{"Number of States (74)", Takers::Only, kMultiState, 4},
                                         ReadPropertyCase{"Mode (160)", Takers::Every, {}, 1},
                                         ReadPropertyCase{"600", Takers::Every, {}, std::nullopt}));

// A standard property needs its name and number together, so "85" and "Present Value" are both
// refused. Proprietary numbers run from 512 to 4194303, and 511 and 4194304 lie just outside.
TEST(AccessCombinations, PropertiesAreNamesWithTheirNumberOrProprietaryNumbers) {
  for (AccessTable table : {AccessTable::Read, AccessTable::Write}) {
    const int type = ObjectTypeCode("Analog Output");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Check_Property("Present Value (85)", table, type), (AccessProperty{kPresentValue, false, std::nullopt}));
    EXPECT_EQ(Check_Property(" 4194303 ", table, type), (AccessProperty{4194303, true, std::nullopt}));
    for (const char* refused : {"511", "4194304", "85", "Present Value", "PresentValue (85)", "-600", ""}) {
      EXPECT_FALSE(Check_Property(refused, table, type)) << refused;
    }
  }
}

TEST(AccessCombinations, WriteRowsTakePresentValueOrProprietaryButLifeSafetyOnlyMode) {
  std::vector<int> types;
  for (const std::string& name : WriteObjectTypeList()) types.push_back(ObjectTypeCode(name));
  // The name list holds no proprietary type, so one is added; it must behave like the types that
  // are not Life Safety.
  types.push_back(kProprietaryType);
  for (int type : types) {
    const bool lifeSafety = type == ObjectTypeCode("Life Safety Point") || type == ObjectTypeCode("Life Safety Zone");
    EXPECT_EQ(IsLifeSafetyObjectType(type), lifeSafety);
    EXPECT_EQ(Check_Property("Mode (160)", AccessTable::Write, type).has_value(), lifeSafety) << type;
    EXPECT_EQ(Check_Property("Present Value (85)", AccessTable::Write, type).has_value(), !lifeSafety) << type;
    EXPECT_EQ(Check_Property("600", AccessTable::Write, type).has_value(), !lifeSafety) << type;
    for (const std::string& property : ReadPropertyList()) {
      // These two are tested above; every other named property must be refused for every write
      // type, Life Safety included.
      if (property == "Mode (160)" || property == "Present Value (85)") continue;
      EXPECT_FALSE(Check_Property(property, AccessTable::Write, type)) << property << " with " << type;
    }
  }
}

struct DataTypeCase {
  const char* objectType;
  const char* required;  // by Present Value
};

// Each type is tried with every data type name, and only the required one may pass. Life Safety
// types have an empty entry because they do not take Present Value, so no name passes for them.
TEST(AccessCombinations, PresentValueOfEachWriteTypeRequiresItsDataType) {
  const DataTypeCase cases[] = {
      {"Multi-State Output", "Unsigned Int"},
      {"Multi-State Value", "Unsigned Int"},
      {"Analog Output", "Real"},
      {"Analog Value", "Real"},
      {"Binary Output", "Enumerated"},
      {"Binary Value", "Enumerated"},
      {"Integer Value", "Signed Int"},
      {"Large Analog Value", "Double"},
      {"Positive Integer Value", "Unsigned Int"},
      {"Life Safety Point", ""},
      {"Life Safety Zone", ""},
      {"BitString Value", "Bit String"},
  };
  // A write type added without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(cases), WriteObjectTypeList().size());
  const AccessProperty presentValue{kPresentValue, false, std::nullopt};
  for (const DataTypeCase& c : cases) {
    const int type = ObjectTypeCode(c.objectType);
    EXPECT_EQ(Aspected_Data_Type_Value(type, presentValue), c.required) << c.objectType;
    for (const DataTypeName& dataType : DataTypeNames()) {
      EXPECT_EQ(Check_Data_Type(Typed(dataType.name), type, presentValue), dataType.name == std::string(c.required))
          << c.objectType << " with " << dataType.name;
    }
  }
}

// An empty required type does not mean that anything goes: Mode gives "" and still accepts only
// Enumerated. It is a proprietary type or a proprietary property that lifts the check, even for an
// empty text.
TEST(AccessCombinations, ModeRequiresEnumeratedAndProprietaryTakesAnyText) {
  const AccessProperty mode{kMode, false, std::nullopt};
  const int point = ObjectTypeCode("Life Safety Point");
  EXPECT_TRUE(Check_Data_Type(" enumerated ", point, mode));
  EXPECT_FALSE(Check_Data_Type("Unsigned Int", point, mode));
  EXPECT_EQ(Aspected_Data_Type_Value(point, mode), "");

  const AccessProperty presentValue{kPresentValue, false, std::nullopt};
  EXPECT_TRUE(Check_Data_Type("anything", kProprietaryType, presentValue));
  EXPECT_EQ(Aspected_Data_Type_Value(kProprietaryType, presentValue), "");
  EXPECT_TRUE(Check_Data_Type("", ObjectTypeCode("Analog Output"), AccessProperty{600, true, std::nullopt}));
}

// The limit hangs on the name as typed, with case and outer blanks ignored but not the spelling:
// "Bit String Value" gets the general 255, as do numbers and an empty text.
TEST(AccessCombinations, OnlyBitStringValueLimitsNumByteTo120) {
  EXPECT_EQ(Check_Num_Byte_Max("BitString Value"), 120);
  EXPECT_EQ(Check_Num_Byte_Max("  bitstring VALUE "), 120);
  for (const char* other : {"Bit String Value", "39", "Binary Output", "1000", ""}) {
    EXPECT_EQ(Check_Num_Byte_Max(other), 255) << other;
  }
}

}  // namespace
}  // namespace rudoridavu
