#include <gtest/gtest.h>

#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> value;
};

class IntegerTextCases : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextCases, ReadsOnlyPlainDecimal) {
  EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Spellings, IntegerTextCases,
                         testing::Values(IntegerCase{"0", 0}, IntegerCase{"47808", 47808}, IntegerCase{"-1", -1},
                                         IntegerCase{"+5", 5}, IntegerCase{"007", 7},
                                         IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", INT32_MIN},
                                         IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                                         IntegerCase{" 1", std::nullopt}, IntegerCase{"1 ", std::nullopt},
                                         IntegerCase{"0x1A", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                                         IntegerCase{"+-1", std::nullopt}, IntegerCase{"--1", std::nullopt},
                                         IntegerCase{"-", std::nullopt}, IntegerCase{"+", std::nullopt},
                                         IntegerCase{"abc", std::nullopt}, IntegerCase{"12abc", std::nullopt}));

TEST(IntegerText, SixtyFourBitReaderTakesWhatThirtyTwoCannot) {
  EXPECT_EQ(ReadInteger64("4294967295"), 4294967295LL);
  EXPECT_EQ(ReadInteger("4294967295"), std::nullopt);
  EXPECT_EQ(ReadInteger64("9223372036854775808"), std::nullopt);
}

TEST(IntegerText, NotANumberCountsAsTheFallback) {
  EXPECT_EQ(IntegerOr("", -1), -1);
  EXPECT_EQ(IntegerOr("12", -1), 12);
  EXPECT_EQ(Integer64Or("x", -1), -1);
}

}  // namespace
}  // namespace rudoridavu
