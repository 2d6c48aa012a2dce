#include <gtest/gtest.h>

#include "text/FlagText.h"

namespace rudoridavu {
namespace {

// What each reader makes of one text, in the order of the table in FlagText.h.
struct FlagCase {
  const char* text;
  bool yIgnoringBlanksAndCase;
  bool yIgnoringSpacesAndCase;
  bool yIgnoringCase;
  bool exactlyY;
  bool nIgnoringBlanksAndCase;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class FlagText : public testing::TestWithParam<FlagCase> {};

TEST_P(FlagText, EachReaderTakesOnlyItsSpellings) {
  const FlagCase& c = GetParam();
  EXPECT_EQ(IsYIgnoringBlanksAndCase(c.text), c.yIgnoringBlanksAndCase);
  EXPECT_EQ(IsYIgnoringSpacesAndCase(c.text), c.yIgnoringSpacesAndCase);
  EXPECT_EQ(IsYIgnoringCase(c.text), c.yIgnoringCase);
  EXPECT_EQ(IsExactlyY(c.text), c.exactlyY);
  EXPECT_EQ(IsNIgnoringBlanksAndCase(c.text), c.nIgnoringBlanksAndCase);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Spellings, FlagText,
    testing::Values(
        //        text        blanks spaces case  exact  N
        FlagCase{"Y",         true,  true,  true,  true,  false},
        FlagCase{"y",         true,  true,  true,  false, false},
        FlagCase{" Y ",       true,  true,  false, false, false},
        FlagCase{" Y\t",      true,  false, false, false, false},
        FlagCase{"\ty\r\n",   true,  false, false, false, false},
        FlagCase{"N",         false, false, false, false, true},
        FlagCase{"n",         false, false, false, false, true},
        FlagCase{" n\t",      false, false, false, false, true},
        FlagCase{"",          false, false, false, false, false},
        FlagCase{" ",         false, false, false, false, false},
        FlagCase{"YES",       false, false, false, false, false},
        FlagCase{"NO",        false, false, false, false, false},
        FlagCase{"YY",        false, false, false, false, false},
        FlagCase{"Y N",       false, false, false, false, false},
        FlagCase{"1",         false, false, false, false, false},
        FlagCase{"T",         false, false, false, false, false},
        FlagCase{"\"Y\"",     false, false, false, false, false}));
// clang-format on

}  // namespace
}  // namespace rudoridavu
