/*
 * Builds small read tables and checks the wording of the question asked when rows past a table's
 * end hold data. QuestionFor passes the rows through RowsPastTableEnd and, if that finds a span,
 * through TableEndQuestion together with TableEnd. The case table covers an empty row as the end,
 * a data row without an address as the end, and nothing left over.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "bacnet/TableEndQuestion.h"
#include "support/AccessRowFixtures.h"

namespace rudoridavu {
namespace {

using R = BACnet_Read_Row;
using test::RowWith;

// The instance number keeps the rows apart, while the remaining fields come from one valid row.
R Keyed(int n) { return RowWith(test::ValidReadRow(), {{&R::Instance, std::to_string(n)}}); }
// Clearing just the address leaves a row that ends the table although it still holds data.
R KeyCleared(int n) { return RowWith(Keyed(n), {{&R::IP_Address_Slave_ID, ""}}); }

// The question for the rows as OK finds them: the rows RowsPastTableEnd gives, from the table's end on.
std::string QuestionFor(const std::vector<R>& rows) {
  StringTable texts;
  texts.LoadDefaultTexts();
  const std::span<const R> table(rows);
  const std::optional<RowSpan> past = RowsPastTableEnd(table, AppBACnetIP);
  // Without a span there is nothing to ask, which the last case expects as an empty text.
  if (!past) return "";
  return TableEndQuestion(texts, *past, TableEnd(table, AppBACnetIP), "read", "IP Address");
}

TEST(TableEndQuestion, NamesTheRowsThatWillNotBeSaved) {
  struct Case {
    const char* what;
    std::vector<R> rows;
    const char* question;
  };
  // Row numbers in the questions count from 1 and stop at the last row with data: in the first
  // case indexes 2 and 3 become rows 3 to 4, and the blank row behind them is not named.
  const Case cases[] = {
      {"rows after an empty row",
       {Keyed(1), R{}, Keyed(3), Keyed(4), R{}},
       "Rows 3 to 4 of the read table follow an empty row and will not be saved. Save anyway?"},
      {"one row after an empty row",
       {Keyed(1), R{}, Keyed(3), R{}},
       "Row 3 of the read table is after the end of the table and will not be saved. Save anyway?"},
      {"the row without an address holds data, and so do the rows after it",
       {Keyed(1), Keyed(2), KeyCleared(3), Keyed(4), Keyed(5), R{}},
       "Row 3 of the read table has an empty \"IP Address\" cell, so the table ends before it: row 3 and the rows "
       "after it will not be saved. Save anyway?"},
      {"only the row without an address holds data",
       {Keyed(1), Keyed(2), KeyCleared(3), R{}, R{}},
       "Row 3 of the read table has an empty \"IP Address\" cell, so the table ends before it and row 3 will not be "
       "saved. Save anyway?"},
      {"the first row has no address",
       {KeyCleared(1), Keyed(2), R{}},
       "Row 1 of the read table has an empty \"IP Address\" cell, so the table ends before it: row 1 and the rows "
       "after it will not be saved. Save anyway?"},
      {"the row without an address holds data, a later one too, empty rows between",
       {Keyed(1), KeyCleared(2), R{}, R{}, RowWith(R{}, {{&R::Mnemonic, "note"}}), R{}},
       "Row 2 of the read table has an empty \"IP Address\" cell, so the table ends before it: row 2 and the rows "
       "after it will not be saved. Save anyway?"},
      {"nothing after the end", {Keyed(1), R{}, R{}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuestionFor(c.rows), c.question) << c.what;
}

}  // namespace
}  // namespace rudoridavu
