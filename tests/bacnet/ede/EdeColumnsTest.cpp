/*
 * Checks how one line of an EDE file, the separated text that lists BACnet objects, is cut into
 * the fields of a TBACnet_Var. The first half calls ReadEdeColumns through Columns() and looks at
 * trimming, numbers, lines that end early and the vendor-specific address, which takes the rest of
 * the line. The second half reads with an EdeLineReader, whose column order comes from a title
 * line, and expects the same object whether or not the fields are quoted. There QuotedBefore()
 * makes the quoted copy of a line and the two objects are compared whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bacnet/ede/EdeColumns.h"

namespace rudoridavu {
namespace {

// Starts from a fresh object on each call, so a field that the line does not fill shows its
// default and nothing is left over from an earlier line.
TBACnet_Var Columns(std::string_view line, char separator, bool melcohit) {
  TBACnet_Var object;
  ReadEdeColumns(line, separator, melcohit, object);
  return object;
}

TEST(EdeColumns, ReadsEveryStandardColumnTrimmed) {
  // Blanks and a tab stand around the values, and the flags come as "N" and as a lower-case "y".
  // The objects are compared whole, so a field not set in expected has to keep its default.
  const TBACnet_Var object = Columns(
      " AI_1-key ;\t1001 ; Room temp ;0; 7 ; Room north ; 21.5 ; -40 ; 80 ; N ; y ; 30 ; 5 ; 12 ; 62 ; Reg 40001 ;",
      ';', false);
  TBACnet_Var expected;
  expected.keyname = "AI_1-key";
  expected.device_obj_instance = 1001;
  expected.object_name = "Room temp";
  expected.object_type = 0;
  expected.object_instance = 7;
  expected.description = "Room north";
  expected.present_value_default = "21.5";
  expected.min_present_value = "-40";
  expected.max_present_value = "80";
  expected.commandable = false;
  expected.support_COV = true;
  expected.hi_limit = "30";
  expected.low_limit = "5";
  expected.stete_text_reference = "12";
  expected.unit_code = "62";
  expected.vendor_specific_address = "Reg 40001";
  EXPECT_EQ(object, expected);
}

TEST(EdeColumns, MelcohitSkipsTheColumnAfterThePresentValueDefault) {
  // Counted from 0, column 6 is "21.5" and column 7 is dropped, so "-40" in column 8 becomes the
  // minimum and each later field moves up by one. The address then starts at column 16.
  const TBACnet_Var object = Columns("k;1;AV_1;2;3;d;21.5;SKIPPED;-40;80;Y;Y;30;5;12;62;rest;of;line;", ';', true);
  EXPECT_EQ(object.present_value_default, "21.5");
  EXPECT_EQ(object.min_present_value, "-40");
  EXPECT_EQ(object.max_present_value, "80");
  EXPECT_TRUE(object.commandable);
  EXPECT_TRUE(object.support_COV);
  EXPECT_EQ(object.hi_limit, "30");
  EXPECT_EQ(object.unit_code, "62");
  EXPECT_EQ(object.vendor_specific_address, "rest;of;line");
}

TEST(EdeColumns, CutsAtTheSeparatorGiven) {
  // With a comma as separator a semicolon is plain text: "AI;1" stays one name, and the type is
  // read from the "0" after it.
  const TBACnet_Var object = Columns("k,1,AI;1,0,2,d;e,", ',', false);
  EXPECT_EQ(object.object_name, "AI;1");
  EXPECT_EQ(object.object_type, 0);
  EXPECT_EQ(object.description, "d;e");
}

TEST(EdeColumns, DoubleQuotesAreNoQuoting) {
  // The semicolon inside the quotes still cuts, so column 2 is "\"A" and column 3, the type, is
  // "B\"", which is no number and reads as -1. ReadEdeColumns differs here from EdeLineReader,
  // which does understand quoted fields.
  const TBACnet_Var object = Columns("k;1;\"A;B\";0;2;", ';', false);
  EXPECT_EQ(object.object_name, "\"A");
  EXPECT_EQ(object.object_type, -1);
}

// One line and the address expected from it. The name becomes part of the test's name, so it has
// to be unique and made of letters and digits.
struct VendorCase {
  const char* name;
  const char* line;
  const char* vendor;
};

class EdeVendorAddress : public testing::TestWithParam<VendorCase> {};

// Blanks around the address are trimmed as well, and a blank behind the last separator does not
// hide it: " a ; b ; " gives "a ; b".
TEST_P(EdeVendorAddress, IsTheRestLessOneTrailingSeparator) {
  EXPECT_EQ(Columns(GetParam().line, ';', false).vendor_specific_address, GetParam().vendor);
}

// The values 0 to 14 equal their column numbers, so the address starts after the 14. Of two
// trailing separators one is kept, since it may belong to the address: "V;;" gives "V;".
INSTANTIATE_TEST_SUITE_P(
    EdeColumns, EdeVendorAddress,
    testing::Values(VendorCase{"Plain", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;V", "V"},
                    VendorCase{"TrailingSeparator", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;V;", "V"},
                    VendorCase{"OnlyOneSeparatorDropped", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;V;;", "V;"},
                    VendorCase{"SeveralColumns", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14; a ; b ; ", "a ; b"},
                    VendorCase{"NoneAfterColumn14", "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;", ""},
                    // A column without a separator after it reads empty; its text is what the cuts left.
                    VendorCase{"LineEndsEarly", "0;1;2;3;4;5;6", "6"},
                    VendorCase{"NoSeparatorAtAll", "just text", "just text"}, VendorCase{"EmptyLine", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EdeColumns, ColumnsWithoutASeparatorAfterThemReadEmpty) {
  // The type "0" has a separator after it and is read. The "5" has none, so the object instance
  // stays -1 and the text becomes the address instead.
  const TBACnet_Var object = Columns("k;1;AI_1;0;5", ';', false);
  EXPECT_EQ(object.keyname, "k");
  EXPECT_EQ(object.object_type, 0);
  EXPECT_EQ(object.object_instance, -1);
  EXPECT_EQ(object.description, "");
  EXPECT_EQ(object.unit_code, "");
  EXPECT_FALSE(object.support_COV);
  EXPECT_EQ(object.vendor_specific_address, "5");
}

TEST(EdeColumns, ALineWithoutSeparatorsReadsNoNumbers) {
  // The line holds commas but is cut at semicolons, so not even the key name is found, although
  // the text begins with "k,".
  const TBACnet_Var object = Columns("k,1,AI_1,0,5,", ';', false);
  EXPECT_EQ(object.keyname, "");
  EXPECT_EQ(object.device_obj_instance, -1);
  EXPECT_EQ(object.object_type, -1);
  EXPECT_EQ(object.object_instance, -1);
}

// A text for a number column and the value it has to give. As in VendorCase, the name goes into
// the test's name.
struct NumberCase {
  const char* name;
  const char* text;
  std::int64_t expected;
};

class EdeNumberColumn : public testing::TestWithParam<NumberCase> {};

TEST_P(EdeNumberColumn, ReadsTrimmedDecimalOrMinusOne) {
  // Puts the same text into columns 1, 3 and 4, the three that hold numbers, so they must agree on
  // what a number is. Each is followed by a separator, because without one the column would read
  // as empty.
  const std::string line = std::string("k;") + GetParam().text + ";n;" + GetParam().text + ";" + GetParam().text + ";";
  const TBACnet_Var object = Columns(line, ';', false);
  EXPECT_EQ(object.device_obj_instance, GetParam().expected);
  EXPECT_EQ(object.object_type, GetParam().expected);
  EXPECT_EQ(object.object_instance, GetParam().expected);
}

// A sign is accepted, so "-3" gives -3 and a negative result alone does not mark an unreadable
// text. One above the largest 64-bit value gives -1 instead of wrapping round or stopping at the
// limit. Text that merely begins with a number, such as "7.0" or "1 2", is refused as a whole.
INSTANTIATE_TEST_SUITE_P(EdeColumns, EdeNumberColumn,
                         testing::Values(NumberCase{"Zero", "0", 0}, NumberCase{"Blanks", "  42 ", 42},
                                         NumberCase{"Plus", "+7", 7}, NumberCase{"Minus", "-3", -3},
                                         NumberCase{"Int64Max", "9223372036854775807", INT64_MAX},
                                         NumberCase{"TooLarge", "9223372036854775808", -1},
                                         NumberCase{"FarTooLarge", "123456789012345678901234567890", -1},
                                         NumberCase{"Decimal", "7.0", -1}, NumberCase{"Hex", "0x10", -1},
                                         NumberCase{"Word", "AI", -1}, NumberCase{"InnerBlank", "1 2", -1},
                                         NumberCase{"Empty", "", -1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu

namespace rudoridavu {
namespace {

// The line with each field before column last quoted as spreadsheet programs
// write it: the fields read the same, quoted or not.
std::string QuotedBefore(const std::string& line, char separator, std::size_t last) {
  std::string quoted;
  std::size_t column = 0;
  // The condition is <= so that an empty field behind a trailing separator gets its quotes too:
  // "k;" becomes "\"k\";\"\"", and an empty line becomes "\"\"" if last is above 0.
  for (std::size_t start = 0; start <= line.size(); ++column) {
    // Without a further separator find() gives npos, which min() turns into the end of the line.
    // The next start then lies past the end and the loop stops.
    const std::size_t end = std::min(line.find(separator, start), line.size());
    const std::string field = line.substr(start, end - start);
    // Quotes inside a field are not doubled here, so the function suits lines that hold none, as
    // is the case for those of the test below.
    quoted += column < last ? "\"" + field + "\"" : field;
    if (end < line.size()) quoted += separator;
    start = end + 1;
  }
  return quoted;
}

// A line reads the same with its fields quoted, whatever the layout. The
// vendor-specific address may take the rest of the line as it stands, quotes
// and all, so it and the columns after it stay as they are.
TEST(EdeLineReader, AQuotedFieldReadsAsTheSameFieldUnquoted) {
  // The address stands last, in the middle, before two further columns, or nowhere, so the columns
  // are found by title and not by a fixed position.
  const char* const titleLines[] = {
      "keyname;device obj.-instance;object-name;object-type;object-instance;description;present-value-default;"
      "min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;state-text-reference;"
      "unit-code;vendor-specific-address",
      "keyname;object-name;object-type;object-instance;device obj.-instance;vendor-specific-address;description",
      "keyname;device obj.-instance;object-name;object-type;object-instance;vendor-specific-address;unit-code;"
      "notification-class",
      "keyname;object-name;object-type;object-instance;commandable;unknown;COV;description",
  };
  // Fixed lines for the edges: empty, ending early, with more columns than titles, with numbers
  // that cannot be read, and with one or two trailing separators.
  const char* const lines[] = {
      "",
      "k",
      "k;1",
      "k;1;n;0;7",
      " k ; 1 ; n ; 0 ; 7 ; d ;;;;Y;y;;;;62;Reg 1;",
      "k;1;n;1;7;d;21.5;-40;80;;N;30;5;12;62;Reg 1;extra;columns;",
      "k;1;n;2;7;d;21.5;-40;80;;N;30;5;12;62;v;",
      "k;1;n;2;7;d;21.5;-40;80;;N;30;5;12;62;v;;",
      "k;x;n;zz;;d",
      ";;;;;;;;;;;;;;;;;;",
      "k;1;n;4;7;d;1;2;3;n;y;4;5;6;7; v ; w ",
  };
  // And lines made at random of the pieces that matter: separators, blanks, digits, flags.
  std::vector<std::string> cases(std::begin(lines), std::end(lines));
  // The fixed seed gives the same lines on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<std::size_t> piece(0, 7);
  // The semicolon is listed twice, so about a quarter of the pieces are separators and many lines
  // have empty or missing columns.
  const char* const pieces[] = {";", ";", " ", "\t", "7", "-1", "Y", "ab"};
  for (int k = 0; k < 300; ++k) {
    std::string line;
    for (int n = length(random); n > 0; --n) line += pieces[piece(random)];
    cases.push_back(line);
  }
  // Reads the line and its quoted copy with the same reader, each into a fresh object. The line,
  // the copy and texts live until the objects have been compared.
  const auto expectQuotedReadsAsPlain = [](const EdeLineReader& reader, const EdeLayout& layout,
                                           const std::string& line, char separator) {
    const std::string quoted = QuotedBefore(line, separator, layout.ColumnOf(EdeField::VendorAddress));
    SCOPED_TRACE(quoted);
    EdeTexts texts;
    TBACnet_Var plain;
    reader.Read(line, texts, plain);
    TBACnet_Var unquoted;
    reader.Read(quoted, texts, unquoted);
    EXPECT_EQ(unquoted, plain);
  };
  // One reader serves the 11 fixed and 300 random lines of a layout, so a line must not change how
  // the next one is read.
  for (const char* titles : titleLines) {
    const EdeLayout layout = EdeLayoutOfTitles(titles, ';');
    const EdeLineReader reader(';', layout, false);
    for (const std::string& line : cases) {
      SCOPED_TRACE(testing::Message() << titles << " / " << line);
      expectQuotedReadsAsPlain(reader, layout, line, ';');
    }
  }
  // A tab, which is also a blank, as the separator.
  const EdeLineReader tabs('\t', EdeLayout{}, false);
  // Takes a copy of each line, since the replacement changes it in place.
  for (std::string line : cases) {
    std::replace(line.begin(), line.end(), ';', '\t');
    SCOPED_TRACE(testing::Message() << "tabs / " << line);
    expectQuotedReadsAsPlain(tabs, EdeLayout{}, line, '\t');
  }
}

}  // namespace
}  // namespace rudoridavu
