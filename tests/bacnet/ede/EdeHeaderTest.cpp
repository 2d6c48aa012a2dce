/*
 * Checks how the top of an EDE file is read, in three table-driven suites. The first takes the
 * separator from a title line, the second looks for the Melcohit mark in the whole text, and the
 * third finds where the data begins and which separator holds there. The suites share no state:
 * each case carries its input and expected result, and its name becomes the test name. The third
 * suite builds most of its inputs by altering the standard header one line at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bacnet/ede/EdeFiles.h"
#include "bacnet/ede/EdeHeader.h"

namespace rudoridavu {
namespace {

using test::EdeHeader;

// The name goes into the test name, where gtest takes only letters, digits and underscores, so it
// must be plain and unique within the suite.
struct SeparatorCase {
  const char* name;
  const char* str;
  char fallback;
  char expected;
};

class EdeFindSeparetor : public testing::TestWithParam<SeparatorCase> {};

// A case that expects the fallback passes one that differs from the character in its text, so a
// wrongly accepted character can't look like the fallback.
TEST_P(EdeFindSeparetor, GivesTheSingleCharacterBetweenTheFirstTwoMandatory) {
  EXPECT_EQ(FindSeparetor(GetParam().str, GetParam().fallback), GetParam().expected);
}

// Blanks around the separator are dropped, then exactly one byte must remain: " , " gives ',',
// while ";;" or blanks alone give the fallback. The section sign is two bytes in UTF-8 (C2 A7) and
// so counts as two. The match is case-sensitive and starts at the first character, so a caller has
// to strip leading blanks first. In "mandatory,Mandatory,mandatory" the text between the two
// lower-case words is ",Mandatory,", eleven characters, hence the fallback.
INSTANTIATE_TEST_SUITE_P(
    EdeHeader, EdeFindSeparetor,
    testing::Values(SeparatorCase{"Semicolons", "mandatory;mandatory;mandatory;optional", ',', ';'},
                    SeparatorCase{"Commas", "mandatory,mandatory,optional", ';', ','},
                    SeparatorCase{"BlanksAroundTheSeparator", "mandatory , mandatory", ';', ','},
                    SeparatorCase{"AnyCharacter", "mandatory|mandatory", ';', '|'},
                    SeparatorCase{"TwoCharactersBetween", "mandatory;;mandatory", ',', ','},
                    SeparatorCase{"NothingBetween", "mandatorymandatory", ',', ','},
                    SeparatorCase{"OnlyBlanksBetween", "mandatory \t mandatory", ',', ','},
                    SeparatorCase{"NoSecondMandatory", "mandatory;optional;", ',', ','},
                    SeparatorCase{"OneCharacterAndNoSecondMandatory", "mandatory;", ',', ','},
                    SeparatorCase{"MandatoryAlone", "mandatory", ',', ','},
                    SeparatorCase{"CapitalisedMandatory", "Mandatory,Mandatory", ';', ';'},
                    SeparatorCase{"CapitalisedSecondMandatory", "mandatory,Mandatory,mandatory", ';', ';'},
                    SeparatorCase{"NotAtTheStart", " mandatory,mandatory", ';', ';'},
                    SeparatorCase{"ColumnTitles", "keyname,device obj.-instance", ';', ';'},
                    SeparatorCase{"MultiByteCharacterBetween", "mandatory\xC2\xA7mandatory", ';', ';'},
                    SeparatorCase{"Empty", "", ';', ';'}),
    [](const auto& param) { return std::string(param.param.name); });

// The lines carry no line breaks; Text adds them, so a case can't choose its own break except by
// the position of its line.
struct MelcohitCase {
  const char* name;
  std::vector<std::string> lines;
  bool expected;
};

class EdeIsMelcohit : public testing::TestWithParam<MelcohitCase> {};

// The lines of a case as one text, with each kind of line break in turn.
std::string Text(const std::vector<std::string>& lines) {
  const char* const breaks[] = {"\n", "\r\n", "\r"};
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) text += lines[k] + breaks[k % 3];
  return text;
}

TEST_P(EdeIsMelcohit, NeedsAuthorAndMelcohitOnOneLineInAnyCase) {
  EXPECT_EQ(IsMelcohitEDE(Text(GetParam().lines)), GetParam().expected);
}

// Both words must stand whole on one line, in either order and even glued together.
// AfterNearMisses makes the search start again inside a failed match: "MELCOHMELCOHIT" holds the
// word only from its seventh character on. Case folding covers plain ASCII letters, so the two
// UTF-8 bytes of an accented E don't match. FarIntoALongFile puts the mark more than 1100 bytes
// in, so a search limited to the opening lines would miss it.
INSTANTIATE_TEST_SUITE_P(
    EdeHeader, EdeIsMelcohit,
    testing::Values(MelcohitCase{"AuthorLine", {"x", "AUTHOR_OF_LAST_CHANGE;Melcohit;"}, true},
                    MelcohitCase{"LowerCase", {"  author of last change: melcohit tools  "}, true},
                    MelcohitCase{"WordsGlued", {"MELCOHITAUTHOR"}, true},
                    MelcohitCase{"AnyLineEvenData", {"#mandatory;mandatory", "k;1;n;0;1;author melcohit;"}, true},
                    MelcohitCase{"MixedCaseAtBothEnds", {"mElCoHiT says auThoR"}, true},
                    MelcohitCase{"AfterNearMisses", {"MELCOHI MELCOHMELCOHIT AUTHO AUTHOR"}, true},
                    MelcohitCase{"OnlyNearMisses", {"MELCOHI T AUTHOR", "MELCOHIT AUTH-OR", "ELCOHIT AUTHOR"}, false},
                    MelcohitCase{"AccentedLettersAreNotLetters", {"M\xC3\x89LCOHIT AUTHOR"}, false},
                    MelcohitCase{"ShorterThanTheWords", {"AUTH", "M", ""}, false},
                    MelcohitCase{"OtherAuthor", {"AUTHOR_OF_LAST_CHANGE;Site Engineer;"}, false},
                    MelcohitCase{"NameWithoutAuthor", {"PROJECT_NAME;Melcohit;"}, false},
                    MelcohitCase{"OnTwoLines", {"AUTHOR_OF_LAST_CHANGE;", "Melcohit;"}, false},
                    MelcohitCase{"OnLinesApartByACarriageReturn", {"x", "y", "AUTHOR", "Melcohit"}, false},
                    MelcohitCase{"FarIntoALongFile",
                                 {std::string(1000, 'm'), std::string(100, 't') + " Author: Melcohit", "x"},
                                 true},
                    MelcohitCase{"NoLines", {}, false}),
    [](const auto& param) { return std::string(param.param.name); });

struct StartCase {
  const char* name;
  std::vector<std::string> lines;
  bool found;
  std::size_t line;
  char separator;
};

class EdeStartOfData : public testing::TestWithParam<StartCase> {};

TEST_P(EdeStartOfData, FindsTheFirstDataLineAndTheSeparator) {
  const StartCase& c = GetParam();
  const EdeDataStart start = FindDataStart(test::Views(c.lines));
  EXPECT_EQ(start.found, c.found);
  EXPECT_EQ(start.line, c.line);
  EXPECT_EQ(start.separator, c.separator);
}

// Moves the title from line seven to line eight, which takes the case off the fast path and onto
// the scan.
std::vector<std::string> WithLineAtTop(std::vector<std::string> lines, const std::string& first) {
  lines.insert(lines.begin(), first);
  return lines;
}

// Drops the last line whatever it is, so it must be given a header that still ends with its column
// titles and is not empty.
std::vector<std::string> WithoutColumnTitles(std::vector<std::string> lines) {
  lines.pop_back();
  return lines;
}

// The index is 0-based and must exist: 6 replaces line seven, where the fast path looks.
std::vector<std::string> WithLine(std::vector<std::string> lines, std::size_t at, const std::string& line) {
  lines[at] = line;
  return lines;
}

// The scan goes by the last line that opens with '#'. If that is the mandatory title, data starts
// two lines below it, leaving room for the column titles: title at index 1 gives 3. After another
// '#' line it starts one below: index 3 gives 4, and the separator falls back to ';'. The result
// can lie past the end, as in ExactlySevenLines, where seven lines give 8, so a caller must
// compare it with the line count before indexing.
INSTANTIATE_TEST_SUITE_P(
    EdeHeader, EdeStartOfData,
    testing::Values(
        StartCase{"TitleOnLineSeven", EdeHeader(';'), true, 8, ';'},
        StartCase{"CommaTitleOnLineSeven", EdeHeader(','), true, 8, ','},
        StartCase{"TitleOnLineSevenWithBlanks", WithLine(EdeHeader(','), 6, "  #  mandatory,mandatory "), true, 8, ','},
        // The fast path does not care what follows the title line.
        StartCase{"TitleOnLineSevenWithoutColumnTitles", WithoutColumnTitles(EdeHeader(',')), true, 8, ','},
        StartCase{"ExtraHeaderLineFoundByTheScan", WithLineAtTop(EdeHeader(';'), "EXTRA;"), true, 9, ';'},
        // The column-title line after the comma title line has the last word: its separator is the default.
        StartCase{"CommaTitleFoundByTheScanThenColumnTitles", WithLineAtTop(EdeHeader(','), "EXTRA,"), true, 9, ';'},
        StartCase{"CommaTitleFoundByTheScanAlone", WithoutColumnTitles(WithLineAtTop(EdeHeader(','), "EXTRA,")), true,
                  9, ','},
        StartCase{"LastHashLineDecides", {"#mandatory,mandatory", "x", "x", "# a later remark", "data"}, true, 4, ';'},
        StartCase{"LineSevenNotMandatory", WithLine(EdeHeader(','), 6, "# remark,"), true, 8, ';'},
        StartCase{"LineSevenCapitalisedMandatory", WithLine(WithoutColumnTitles(EdeHeader(',')), 6, "#Mandatory,"),
                  true, 7, ';'},
        StartCase{"ShorterThanSevenLines", {"#mandatory,mandatory", "# keyname,object", "k,1,n,0,1,"}, true, 2, ';'},
        StartCase{"ShorterThanSevenLinesTitleOnly", {"x", "#mandatory|mandatory", "k|1|n|0|1|"}, true, 3, '|'},
        StartCase{"ExactlySevenLines", {"a", "b", "c", "d", "e", "f", "#mandatory;mandatory"}, true, 8, ';'},
        StartCase{"HashNotFirst", {"a", "x#mandatory,mandatory", "b"}, false, 0, ';'},
        StartCase{"NoHashLine", {"a;b", "k;1;n;0;1;"}, false, 0, ';'}, StartCase{"NoLines", {}, false, 0, ';'}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
