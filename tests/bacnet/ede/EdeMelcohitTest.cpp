/*
 * Checks how the extra columns 11 to 23 of a Melcohit line are decoded into an object, and when
 * the decoder reports the line as complete. Most tests start from one full set of columns, change
 * an entry or two, join them behind a fixed standard part and compare the fields that come out.
 * The result is true once column 23 exists, whatever it holds. The decoded fields view kept text,
 * so lines go through the helper that keeps them rather than straight to the decoder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bacnet/ede/EdeMelcohit.h"

namespace rudoridavu {
namespace {

// Columns 0..10 of a Melcohit line (standard part with the extra column), then
// whatever the case puts from column 11 on.
std::string MelcohitLine(const std::vector<std::string>& fromColumn11, const std::string& description = "Room") {
  // These are eleven columns, 0 to 10, with the description at column 5. The texts are joined as
  // they are, so a case that wants a quoted column must bring the quotes itself.
  std::string line = "k;1;AV_1;2;3;" + description + ";0;x;-40;80;Y";
  for (const std::string& column : fromColumn11) line += ";" + column;
  return line;
}

// Entry i is column 11 + i: entry 0 is PositionRead, entry 11 Priority and entry 12, the last,
// IP_Address in column 23. The blanks and mixed case are deliberate, since texts and flags treat
// them differently.
const std::vector<std::string> kFull = {" 10 ", "0", "20",           "3", "Y", "n", " y ", "1000", "2000", "Y",
                                        "N",    "8", "192.168.2.205"};

// Decodes a line kept, with its unquoted texts, as long as the tests run: the object views them.
bool Decode(TBACnet_Var& object, std::string_view line) {
  static EdeTexts kept;
  return decodeForMelcohit(object, kept.Keep(line), kept);
}

// Texts keep their blanks (" 10 " stays as it is), while flags ignore blanks and case, so " y " is
// true and "n" false. The swaps are fields of the object itself; the rest is reached through its
// melcohit link.
void ExpectFullFields(const TBACnet_Var& object) {
  EXPECT_EQ(object.melcohit->PositionRead, " 10 ");
  EXPECT_EQ(object.melcohit->StartBitRead, "0");
  EXPECT_EQ(object.melcohit->PositionWrite, "20");
  EXPECT_EQ(object.melcohit->StartBitWrite, "3");
  EXPECT_TRUE(object.melcohit->OnChange);
  EXPECT_FALSE(object.melcohit->OnCMD);
  EXPECT_TRUE(object.melcohit->OnTimer);
  EXPECT_EQ(object.melcohit->PollTimeRead, "1000");
  EXPECT_EQ(object.melcohit->PollTimeWrite, "2000");
  EXPECT_TRUE(object.Swap_Read);
  EXPECT_FALSE(object.Swap_Write);
  EXPECT_EQ(object.melcohit->Priority, "8");
  EXPECT_EQ(object.melcohit->IP_Address, "192.168.2.205");
}

TEST(EdeMelcohit, TakesColumns11To23TextsAsTheyStand) {
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(kFull)));
  ExpectFullFields(object);
}

// The line holds "k" in column 0 and "AV_1" in column 2, yet keyname stays empty and object_name
// stays "kept": the standard part has to be filled by a separate step.
TEST(EdeMelcohit, LeavesTheStandardFieldsAlone) {
  TBACnet_Var object;
  object.object_name = "kept";
  object.import = true;
  object.write = true;
  Decode(object, MelcohitLine(kFull));
  EXPECT_EQ(object.object_name, "kept");
  EXPECT_TRUE(object.import);
  EXPECT_TRUE(object.write);
  EXPECT_EQ(object.keyname, "");
}

TEST(EdeMelcohit, ColumnsAfter23AreIgnored) {
  std::vector<std::string> columns = kFull;
  columns.insert(columns.end(), {"extra", "more", ""});
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  ExpectFullFields(object);
}

// With no semicolon in the standard part, entry i of kFull lands in column i + 1 instead of 11 +
// i.
TEST(EdeMelcohit, SplitsAtSemicolonsWhateverTheFileSeparator) {
  std::string line = "k,1,AV_1,2,3,Room,0,x,-40,80,Y";
  for (const std::string& column : kFull) line += ";" + column;
  TBACnet_Var object;
  // The commas do not split: column 0 is the whole standard part.
  EXPECT_FALSE(Decode(object, line));
  // Column 11 is therefore entry 10, "N", and column 13 is the last one, so the line falls short
  // of column 23.
  EXPECT_EQ(object.melcohit->PositionRead, "N");
  EXPECT_EQ(object.melcohit->StartBitRead, "8");
  EXPECT_EQ(object.melcohit->PositionWrite, "192.168.2.205");
  EXPECT_EQ(object.melcohit->PollTimeRead, "");
}

// Splitting at the two semicolons inside the quotes would shift every later column by two.
TEST(EdeMelcohit, AQuotedColumnRunsToItsClosingQuote) {
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(kFull, "\"Room; north; 2nd floor\"")));
  ExpectFullFields(object);
}

// In C++ escapes the Priority column reads "say ""8"";" with its outer quotes: those go, each
// doubled quote becomes one, and the semicolon inside doesn't split.
TEST(EdeMelcohit, AQuotedColumnLosesItsQuotesAndKeepsDoubledOnes) {
  std::vector<std::string> columns = kFull;
  columns[12] = "\"10.0.0.1\"";
  columns[11] = "\"say \"\"8\"\";\"";
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->Priority, "say \"8\";");
  EXPECT_EQ(object.melcohit->IP_Address, "10.0.0.1");
}

// The closing quote ends only the quoting, not the column: "1;2" followed by 3 and a blank joins
// into one text, and StartBitRead still gets its own column.
TEST(EdeMelcohit, TextAfterAClosingQuoteStaysInTheColumn) {
  std::vector<std::string> columns = kFull;
  columns[0] = "\"1;2\"3 ";
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->PositionRead, "1;23 ");
  EXPECT_EQ(object.melcohit->StartBitRead, "0");
}

// In 1"0 the quote comes after another character, so it is plain text. If it opened a quotation,
// the following separators would be swallowed and IP_Address would not arrive.
TEST(EdeMelcohit, OnlyAQuoteAtTheStartOfAColumnQuotes) {
  std::vector<std::string> columns = kFull;
  columns[0] = "1\"0";
  columns[1] = "\";\"";
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->PositionRead, "1\"0");
  EXPECT_EQ(object.melcohit->StartBitRead, ";");
  EXPECT_EQ(object.melcohit->IP_Address, "192.168.2.205");
}

TEST(EdeMelcohit, AnUnterminatedQuoteRunsToTheEndOfTheLine) {
  TBACnet_Var object;
  EXPECT_FALSE(Decode(object, MelcohitLine(kFull, "\"Room; north")));
  // Column 5 swallowed the rest: nothing reaches column 11.
  EXPECT_EQ(object.melcohit->PositionRead, "");
  EXPECT_EQ(object.melcohit->IP_Address, "");
  EXPECT_FALSE(object.Swap_Read);

  // An open quote in the last column has nothing left to swallow, so column 23 is reached and the
  // line still counts as complete.
  std::vector<std::string> columns = kFull;
  columns[12] = "\"192.168";
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->IP_Address, "192.168");
  // One column earlier, the open quote takes the separator and the address into Priority, and
  // column 23 no longer exists.
  columns[11] = "\"8";
  columns[12] = "192.168.2.205";
  // The previous decode left "192.168" in IP_Address; a fresh object makes sure the empty address
  // below comes from this line.
  object = TBACnet_Var{};
  EXPECT_FALSE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->Priority, "8;192.168.2.205");
  EXPECT_EQ(object.melcohit->IP_Address, "");
}

// The number of kFull entries the line carries. It must stay below 13, because with all 13 the
// line is complete and the test expects false.
struct ShortCase {
  const char* name;
  std::size_t columnsFrom11;
};

class EdeMelcohitShortLine : public testing::TestWithParam<ShortCase> {};

// Each comparison uses the entry's index in kFull: OnChange is entry 4, so it needs at least five
// columns. Missing texts come out empty and missing flags false.
TEST_P(EdeMelcohitShortLine, FillsWhatIsThereAndLeavesTheRestEmpty) {
  const std::size_t present = GetParam().columnsFrom11;
  const std::vector<std::string> columns(kFull.begin(), kFull.begin() + present);
  TBACnet_Var object;
  EXPECT_FALSE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->PositionRead, present > 0 ? " 10 " : "");
  EXPECT_EQ(object.melcohit->OnChange, present > 4);
  EXPECT_EQ(object.melcohit->PollTimeRead, present > 7 ? "1000" : "");
  EXPECT_EQ(object.Swap_Read, present > 9);
  EXPECT_EQ(object.melcohit->Priority, present > 11 ? "8" : "");
  EXPECT_EQ(object.melcohit->IP_Address, "");
}

INSTANTIATE_TEST_SUITE_P(EdeMelcohit, EdeMelcohitShortLine,
                         testing::Values(ShortCase{"StandardColumnsOnly", 0}, ShortCase{"UpToColumn11", 1},
                                         ShortCase{"UpToColumn15", 5}, ShortCase{"UpToColumn20", 10},
                                         ShortCase{"UpToColumn22", 12}),
                         [](const auto& param) { return std::string(param.param.name); });

// The joined line still ends with the separator before column 23, so the column exists although it
// is empty. Completeness depends on the number of columns, not on their contents.
TEST(EdeMelcohit, AnEmptyColumn23StillCompletesTheLine) {
  std::vector<std::string> columns = kFull;
  columns[12] = "";
  TBACnet_Var object;
  EXPECT_TRUE(Decode(object, MelcohitLine(columns)));
  EXPECT_EQ(object.melcohit->IP_Address, "");
}

TEST(EdeMelcohit, EmptyLineGivesNothing) {
  TBACnet_Var object;
  EXPECT_FALSE(Decode(object, ""));
  EXPECT_EQ(object, TBACnet_Var{});
}

}  // namespace
}  // namespace rudoridavu
