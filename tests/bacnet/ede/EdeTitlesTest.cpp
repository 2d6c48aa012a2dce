/*
 * Tests how the title line of an EDE file is found and turned into a column layout.
 * FindEdeTitleLine gives the index of the line and its separator, the two things needed to call
 * EdeLayoutOfTitles, which places each field at a column. The tables of named cases cover
 * spelling, order, missing and repeated titles, and lines that only resemble a title line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bacnet/ede/EdeFiles.h"
#include "bacnet/ede/EdeTitles.h"

namespace rudoridavu {
namespace {

// The position of each title is its column in the default EdeLayout, counted from 0: settable is
// at 9, unit-code at 14 and the vendor address at 15.
constexpr const char* kOriginalTitles =
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
    "min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;state-text-reference;unit-code;"
    "vendor-specific-address";

TEST(EdeTitles, TheOriginalOrderGivesTheOriginalLayout) {
  EXPECT_EQ(EdeLayoutOfTitles(kOriginalTitles, ';'), EdeLayout{});
  // The separator at the end adds an empty title, which must leave the layout unchanged.
  EXPECT_EQ(EdeLayoutOfTitles(std::string(kOriginalTitles) + ";", ';'), EdeLayout{});
}

struct TitleCase {
  const char* name;
  const char* titles;
  char separator;
  EdeField field;
  // Counted from 0, or kNoEdeColumn when the line has no place for the field.
  std::size_t column;
};

class EdeTitleColumn : public testing::TestWithParam<TitleCase> {};

TEST_P(EdeTitleColumn, PlacesTheFieldAtItsTitle) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(EdeLayoutOfTitles(c.titles, c.separator).ColumnOf(c.field), c.column);
}

constexpr const char* kReordered = "keyname;object-name;object-type;object-instance;notification-class;commandable";

// A missing title falls back to its original column only if no other title stands there.
// kReordered fills columns 0 to 5, so UnitCode keeps 14, but DeviceInstance would fall on column
// 1, which holds object-name, and gets none. Of two equal titles the first counts. Without the
// object-type title, the commandable title at column 4 is not followed and Settable stays at 9.
INSTANTIATE_TEST_SUITE_P(
    EdeTitles, EdeTitleColumn,
    testing::Values(
        TitleCase{"Reordered", kReordered, ';', EdeField::ObjectType, 2},
        TitleCase{"OtherSpellingOfSettable", kReordered, ';', EdeField::Settable, 5},
        TitleCase{"AbsentTitleOnAnUntitledPlace", kReordered, ';', EdeField::UnitCode, 14},
        TitleCase{"AbsentTitleWhosePlaceHoldsAnotherColumn", kReordered, ';', EdeField::DeviceInstance, kNoEdeColumn},
        TitleCase{"AbsentTitleWhosePlaceHoldsAnUnknownColumn",
                  "keyname;device obj.-instance;object-name;object-type;object-instance;notification-class", ';',
                  EdeField::Description, kNoEdeColumn},
        TitleCase{"CaseBlanksAndPunctuation", "#KEY NAME,Object Name,OBJECT_TYPE,Object.Instance,Device Obj Instance",
                  ',', EdeField::DeviceInstance, 4},
        TitleCase{"QuotedTitles", "\"keyname\"\t\"object-name\"\t\"object-type\"\t\"object-instance\"\t\"COV\"", '\t',
                  EdeField::SupportsCov, 4},
        TitleCase{"FirstOfTwoColumnsWithOneTitle", "keyname;object-name;object-type;object-instance;settable;settable",
                  ';', EdeField::Settable, 4},
        TitleCase{"WithoutTheObjectTypeTitle", "keyname;object-name;type;object-instance;commandable", ';',
                  EdeField::Settable, 9}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EdeTitles, TheVendorAddressTakesTheRestOnlyWhenNoTitledColumnFollows) {
  EXPECT_TRUE(EdeLayoutOfTitles(kOriginalTitles, ';').vendorAddressTakesRest);
  // The added title stands at column 16, right after the vendor address at 15, so the vendor
  // address may no longer run on to the end of the line.
  EXPECT_FALSE(EdeLayoutOfTitles(std::string(kOriginalTitles) + ";notification-class", ';').vendorAddressTakesRest);
}

struct TitleLineCase {
  const char* name;
  std::vector<std::string> lines;
  std::optional<std::size_t> line;
  char separator;
};

class EdeTitleLineFound : public testing::TestWithParam<TitleLineCase> {};

TEST_P(EdeTitleLineFound, IsTheFirstLineStartingWithTheKeyNameTitle) {
  const TitleLineCase& c = GetParam();
  const std::optional<EdeTitleLine> found = FindEdeTitleLine(test::Views(c.lines));
  // Once both are known to agree, passing the early return means that both optionals hold a value
  // and can be dereferenced.
  ASSERT_EQ(found.has_value(), c.line.has_value());
  if (!found) return;
  EXPECT_EQ(found->line, *c.line);
  EXPECT_EQ(found->separator, c.separator);
}

// A leading #, blanks and capitals do not hide the title, but a separator must follow it: keyname
// alone is no title line, and neither is keynames;a, whose first title is a longer word.
INSTANTIATE_TEST_SUITE_P(
    EdeTitles, EdeTitleLineFound,
    testing::Values(TitleLineCase{"OriginalHeader", test::EdeHeader(';'), 7, ';'},
                    TitleLineCase{"CommaWithoutBlank", {"PROJECT_NAME,x", "#keyname,device-object-instance"}, 1, ','},
                    TitleLineCase{"Tab", {"  Key Name\tobject-name"}, 0, '\t'},
                    TitleLineCase{"HashHeaderKeysAreNotIt", {"# PROJECT_NAME;x;", "# VERSION;1;", "keyname;a"}, 2, ';'},
                    TitleLineCase{"KeyNameAloneIsNoTitleLine", {"keyname", "keynames;a"}, std::nullopt, ';'},
                    TitleLineCase{"NoTitleLine", {"Name,Address", "Pump,1"}, std::nullopt, ';'}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
