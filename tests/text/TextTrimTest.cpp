#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

struct TrimCase {
  std::string_view text;
  std::string_view withoutBlanks;
  std::string_view withoutSpaces;
};

void PrintTo(const TrimCase& c, std::ostream* out) {
  for (char ch : c.text) *out << (static_cast<unsigned char>(ch) < ' ' ? '^' : ch);
}

// A NUL and a unit separator around a letter: control characters are blanks.
constexpr std::string_view kControls("\0x\x1F", 3);

class TextTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(TextTrim, DropsBlanksOrOnlySpacesAtBothEnds) {
  const TrimCase& c = GetParam();
  EXPECT_EQ(TrimBlanks(c.text), c.withoutBlanks);
  EXPECT_EQ(TrimSpaces(c.text), c.withoutSpaces);
  EXPECT_EQ(IsBlank(c.text), c.withoutBlanks.empty());
  EXPECT_EQ(IsSpacesOnly(c.text), c.withoutSpaces.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextTrim,
                         testing::Values(TrimCase{"", "", ""}, TrimCase{"   ", "", ""}, TrimCase{"\t", "", "\t"},
                                         TrimCase{" \r\n ", "", "\r\n"}, TrimCase{kControls, "x", kControls},
                                         TrimCase{" a b ", "a b", "a b"}, TrimCase{"\ta\t", "a", "\ta\t"},
                                         TrimCase{" \ta ", "a", "\ta"}, TrimCase{"\x7F", "\x7F", "\x7F"},
                                         TrimCase{"\xC2\xA0", "\xC2\xA0", "\xC2\xA0"}));

TEST(TextTrim, CutAtTakesTheTextBeforeTheFirstSeparator) {
  std::string_view text = "a.b.c";
  EXPECT_EQ(CutAt(text, '.'), "a");
  EXPECT_EQ(text, "b.c");
  EXPECT_EQ(CutAt(text, ':'), std::nullopt);
  EXPECT_EQ(text, "b.c");
}

TEST(TextTrim, AsciiUpperKeepsEveryOtherByte) { EXPECT_EQ(AsciiUpper("az AZ 09 \xC3\xA4"), "AZ AZ 09 \xC3\xA4"); }

}  // namespace
}  // namespace rudoridavu
