#include <gtest/gtest.h>

#include <string>

#include "bacnet/map/ModbusMapCsv.h"

namespace rudoridavu {
namespace {

struct CellCase {
  std::string text;
  char separator;
  std::string cell;  // as the line holds it
};

// A cell a spreadsheet would run as a formula starts with "'"; a cell is
// quoted only where it holds the separator, a quote or a line break.
TEST(ModbusMapCsv, GuardsFormulasAndQuotesCellsAsTheyNeed) {
  const CellCase cases[] = {
      {"Fan", ',', "Fan"},
      {"", ',', ""},
      {"=1+2", ',', "'=1+2"},
      {"+1", ',', "'+1"},
      {"-1", ',', "'-1"},
      {"@SUM(A1)", ',', "'@SUM(A1)"},
      {"a=b-c", ',', "a=b-c"},
      {"a;b", ',', "a;b"},
      {"a;b", ';', "\"a;b\""},
      {"a,b", ';', "a,b"},
      {"=a,b", ',', "\"'=a,b\""},
      {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
      {"two\r\nlines", '\t', "\"two\r\nlines\""},
  };
  for (const CellCase& c : cases) {
    MapEntry entry;
    entry.row = 1;
    entry.numByte = 2;
    entry.mnemonic = c.text;
    ModbusMap map;
    map.read.push_back(entry);
    const std::string csv = ModbusMapCsv(map, c.separator);
    const std::string s(1, c.separator);
    const std::string line = "read" + s + "1" + s + "0" + s + "2" + s + "0" + s + "0" + s + "0" + s + s + s + s + s +
                             s + c.cell + s + s + "\r\n";
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBFtable" + s + "row" + s)) << csv;
    EXPECT_TRUE(csv.ends_with("findings\r\n" + line)) << c.text << "\n" << csv;
  }
}

TEST(ModbusMapCsv, SeparatorIsOneAsciiCharacterOtherThanAQuoteOrALineBreak) {
  for (const char* separator : {",", ";", "\t", "|", " "}) EXPECT_TRUE(IsMapCsvSeparator(separator)) << separator;
  for (const char* separator : {"", ",,", "\"", "\r", "\n", "\xC2\xA7"}) {
    EXPECT_FALSE(IsMapCsvSeparator(separator)) << separator;
  }
}

}  // namespace
}  // namespace rudoridavu
