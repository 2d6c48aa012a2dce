/*
 * Checks the text that tells how many bytes a property takes, looked up by the texts of the object
 * type and the property, with an empty text where there is no hint.
 */
#include <gtest/gtest.h>

#include "bacnet/AccessHints.h"

namespace rudoridavu {
namespace {

struct HintCase {
  const char* objectType;
  const char* property;
  const char* hint;
};

class PropertyHint : public testing::TestWithParam<HintCase> {};

TEST_P(PropertyHint, GivesTheBytesThePropertyTakes) {
  const HintCase& c = GetParam();
  EXPECT_EQ(PropertyBytesHint(c.objectType, c.property), c.hint) << c.objectType << " / " << c.property;
}

// The object type matters as well as the property: Present Value gives 1 for a Binary Input but 8
// for a Large Analog Value. The accumulator case shows that outer blanks and letter case make no
// difference. A bare number such as 600 gets no hint, even with a known object type.
INSTANTIATE_TEST_SUITE_P(ReadRows, PropertyHint,
                         testing::Values(HintCase{"Analog Input", "Units (117)", "4"},
                                         HintCase{"Binary Input", "Present Value (85)", "1"},
                                         HintCase{"Large Analog Value", "Present Value (85)", "8"},
                                         HintCase{" accumulator ", "present value (85)", "4"},
                                         HintCase{"Analog Input", "Status Flags (111)", "1"},
                                         HintCase{"Analog Input", "Object Identifier (75)", "4"},
                                         // sizes the hint does not name, and texts the read table refuses
                                         HintCase{"Analog Value", "Present Value (85)", ""},
                                         HintCase{"Life Safety Zone", "Present Value (85)", ""},
                                         HintCase{"Analog Input", "600", ""}, HintCase{"Analog Input", "Nonsense", ""},
                                         HintCase{"Pump", "Units (117)", ""}, HintCase{"", "Units (117)", ""},
                                         HintCase{"Analog Input", "  ", ""}));

}  // namespace
}  // namespace rudoridavu
