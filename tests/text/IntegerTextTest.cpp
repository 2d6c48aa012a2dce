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

// Integer64Or reads short runs of digits itself: it must agree with ReadInteger64 on every text.
TEST(IntegerText, SixtyFourBitFallbackAgreesWithTheReader) {
  for (const char* text : {"",
                           "0",
                           "007",
                           "42",
                           "-42",
                           "+42",
                           "1a",
                           "a1",
                           " 1",
                           "1 ",
                           "9"
                           "\xB9",
                           "/",
                           ":",
                           "123456789012345678",
                           "999999999999999999",
                           "1234567890123456789",
                           "9223372036854775807",
                           "9223372036854775808",
                           "-9223372036854775808",
                           "zzzzzzzzzzzzzzzzzz"}) {
    EXPECT_EQ(Integer64Or(text, -7), ReadInteger64(text).value_or(-7)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace rudoridavu
