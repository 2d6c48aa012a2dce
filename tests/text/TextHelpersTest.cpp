#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "text/RealText.h"
#include "ui/GridRows.h"

namespace rudoridavu {
namespace {

using Row = std::vector<std::string>;

std::vector<Row> FiveRows() { return {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}}; }

TEST(GridRows, InsertAtThirdRowPushesTheLastOut) {
  std::vector<Row> rows = FiveRows();
  InsertGridRow(2, std::span(rows));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "a"}, {"2", "b"}, {}, {"3", "c"}, {"4", "d"}}));
}

TEST(GridRows, InsertAtTheLastRowOnlyEmptiesIt) {
  std::vector<Row> rows = FiveRows();
  InsertGridRow(4, std::span(rows));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {}}));
}

TEST(GridRows, DeleteMovesTheRestUpAndEmptiesTheLast) {
  std::vector<Row> rows = FiveRows();
  DeleteGridRow(1, std::span(rows));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "a"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {}}));
  rows = FiveRows();
  DeleteGridRow(4, std::span(rows));
  EXPECT_EQ(rows, (std::vector<Row>{{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {}}));
}

TEST(GridRows, IndexPastTheTableChangesNothing) {
  std::vector<Row> rows = FiveRows();
  InsertGridRow(5, std::span(rows));
  DeleteGridRow(9, std::span(rows));
  EXPECT_EQ(rows, FiveRows());
}

TEST(DecimalSeparator, UsesTheUserSymbolOnlyWhenItIsCommaOrPoint) {
  EXPECT_EQ(DecimalSeparatorFrom(std::string(".")), '.');
  EXPECT_EQ(DecimalSeparatorFrom(std::string(",")), ',');
  EXPECT_EQ(DecimalSeparatorFrom(std::string("\xD9\xAB")), ',');
  EXPECT_EQ(DecimalSeparatorFrom(std::string(";")), ',');
  EXPECT_EQ(DecimalSeparatorFrom(std::string("")), ',');
  EXPECT_EQ(DecimalSeparatorFrom(std::nullopt), ',');
  char fromSystem = ListDecimalSeparator();
  EXPECT_TRUE(fromSystem == ',' || fromSystem == '.');
}

struct RealCase {
  const char* text;
  bool ok;
  float value;
};

class RealNumberText : public testing::TestWithParam<RealCase> {};

TEST_P(RealNumberText, TakesCommaAndPointAlike) {
  float value = -7.0f;
  EXPECT_EQ(ParseRealText(GetParam().text, value), GetParam().ok) << GetParam().text;
  EXPECT_FLOAT_EQ(value, GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Reals, RealNumberText,
    testing::Values(RealCase{"0,5", true, 0.5f}, RealCase{"0.5", true, 0.5f}, RealCase{"-12.25", true, -12.25f},
                    RealCase{"+3", true, 3.0f}, RealCase{" 2,5 ", true, 2.5f}, RealCase{"\t2,5", false, 1.0f},
                    RealCase{"1e3", true, 1000.0f}, RealCase{",5", true, 0.5f}, RealCase{"5.", true, 5.0f},
                    RealCase{"abc", false, 1.0f}, RealCase{"", false, 1.0f}, RealCase{"1,000.5", false, 1.0f},
                    RealCase{"1e40", false, 1.0f}, RealCase{"inf", false, 1.0f}, RealCase{"nan", false, 1.0f},
                    RealCase{"0x10", false, 1.0f}, RealCase{".", false, 1.0f}, RealCase{"1e", false, 1.0f}));

TEST(RealNumberText, IgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = previous != nullptr ? previous : "C";
  // Whatever locale the process runs in (where one is installed), "0,5" stays one half.
  for (const char* name : {"de_DE.UTF-8", "it_IT.UTF-8", "C"}) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
    float value = 0;
    EXPECT_TRUE(ParseRealText("0,5", value));
    EXPECT_FLOAT_EQ(value, 0.5f) << name;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace rudoridavu
