#include <gtest/gtest.h>

#include "text/TabSeparatedText.h"

namespace rudoridavu {
namespace {

struct ReadCase {
  const char* name;
  std::string text;
  TextBlock block;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class TabSeparatedRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TabSeparatedRead, GivesTheBlockASpreadsheetMeant) {
  EXPECT_EQ(ReadTabSeparated(GetParam().text), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TabSeparatedRead,
    testing::Values(ReadCase{"Nothing", "", {}}, ReadCase{"OneValueWithoutLineBreak", "42", {{"42"}}},
                    ReadCase{"OneValueWithLineBreak", "42\n", {{"42"}}}, ReadCase{"AnEmptyCell", "\n", {{""}}},
                    ReadCase{"WindowsLines", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
                    ReadCase{"OldMacLines", "1\t2\r3\t4\r", {{"1", "2"}, {"3", "4"}}},
                    ReadCase{"EmptyCellsKeepTheirPlaces", "\ta\t\n\t\t\n", {{"", "a", ""}, {"", "", ""}}},
                    ReadCase{"AnEmptyLineInTheMiddleIsARow", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
                    ReadCase{"RaggedLines", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
                    ReadCase{"QuotedCellWithLineBreakAndTab", "\"two\nlines\"\t\"a\tb\"\n", {{"two\nlines", "a\tb"}}},
                    ReadCase{"DoubledQuotes", "\"say \"\"hi\"\"\"\tx\n", {{"say \"hi\"", "x"}}},
                    ReadCase{"QuoteInsideAPlainCell", "5\" pipe\tx\n", {{"5\" pipe", "x"}}},
                    ReadCase{"QuoteNotClosedBeforeTheTab", "\"open\tx\n", {{"\"open", "x"}}},
                    ReadCase{"QuoteClosedButFollowedByText", "\"5\" pipe\tx\n", {{"\"5\" pipe", "x"}}},
                    ReadCase{"Unicode", "Température\tÜberlauf\n", {{"Température", "Überlauf"}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TabSeparatedText, WritesOneLinePerRowAndQuotesOnlyWhatNeedsIt) {
  const TextBlock block = {{"Y", "10.0.0.9", "Analog Input"}, {"", "two\nlines", "\"quoted\" at the start"}};
  EXPECT_EQ(TabSeparatedText(block), "Y\t10.0.0.9\tAnalog Input\n\t\"two\nlines\"\t\"\"\"quoted\"\" at the start\"\n");
  EXPECT_EQ(TabSeparatedText({{"5\" pipe"}}), "5\" pipe\n") << "a quote after the start needs no quoting";
}

TEST(TabSeparatedText, ReadsBackWhatItWrites) {
  const TextBlock block = {{"a\tb", "", "\"", "x\r\ny"}, {"", "", "", ""}, {"last", "\"\"", "c\rd", " "}};
  EXPECT_EQ(ReadTabSeparated(TabSeparatedText(block)), block);
}

}  // namespace
}  // namespace rudoridavu
