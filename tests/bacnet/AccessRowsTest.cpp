/*
 * Checks which rows count as filled and which filled rows lie beyond the end of their table. A
 * table ends at its first row without a key, and the BACnet type decides which field is the key.
 * RowsPastTableEnd looks from that row on and gives the first and last row that hold data, or
 * nullopt when none does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bacnet/AccessRows.h"
#include "support/AccessRowFixtures.h"

namespace rudoridavu {
namespace {

using R = BACnet_Read_Row;
using W = BACnet_Write_Row;
using test::RowWith;

// The number only tells rows apart; the address stays filled, so such a row does not end an IP
// table.
R KeyedRead(int n) { return RowWith(test::ValidReadRow(), {{&R::Instance, std::to_string(n)}}); }

std::optional<RowSpan> PastEnd(const std::vector<R>& rows, int type = AppBACnetIP) {
  return RowsPastTableEnd(std::span<const R>(rows), type);
}

TEST(AccessRows, RowsNothingFilledHoldNoData) {
  // Blanks and N count as unset. Enable is no sign of data either way: a default read row has Y
  // there, this one N.
  const R cleared = RowWith(R{}, {{&R::Enable, "N"},
                                  {&R::IP_Address_Slave_ID, "  "},
                                  {&R::Enable_Destination, "N"},
                                  {&R::Swap, "N"},
                                  {&R::FloatToInt, "N"},
                                  {&R::Mnemonic, " "}});
  for (const R& row : {R{}, EmptiedRow<R>(), cleared}) EXPECT_FALSE(HoldsData(row));
  const W boxesCleared = RowWith(W{}, {{&W::Enable, "N"}, {&W::OnChange, "N"}, {&W::OnCMD, "N"}, {&W::OnTimer, "N"}});
  for (const W& row : {W{}, EmptiedRow<W>(), boxesCleared}) {
    EXPECT_FALSE(HoldsData(row));
  }
}

TEST(AccessRows, AnyTypedFieldOrTickedBoxIsData) {
  // Each field is set alone on a default row, so it must be enough by itself; even a Position of 0
  // counts.
  const test::FieldText<R> readFields[] = {
      {&R::IP_Address_Slave_ID, "1"}, {&R::Property, "Units (117)"}, {&R::Position, "0"},   {&R::Swap, "Y"},
      {&R::Enable_Destination, "Y"},  {&R::FloatToInt, "Y"},         {&R::Mnemonic, "pump"}};
  for (const auto& field : readFields) EXPECT_TRUE(HoldsData(RowWith(R{}, {field}))) << field.text;
  const test::FieldText<W> writeFields[] = {
      {&W::Data_Type, "Real"}, {&W::Priority, "8"}, {&W::OnCMD, "Y"}, {&W::OnTimer, "Y"}, {&W::IntToFloat, "Y"}};
  for (const auto& field : writeFields) EXPECT_TRUE(HoldsData(RowWith(W{}, {field}))) << field.text;
}

TEST(AccessRows, RowsPastTheTableEndThatHoldDataAreFoundFromFirstToLast) {
  struct Case {
    const char* what;
    std::vector<R> rows;
    std::optional<RowSpan> past;
  };
  R keyCleared = KeyedRead(3);
  keyCleared.IP_Address_Slave_ID.clear();
  // In the inserted case row 1 has no key and ends the table, so rows 2 and 3 are past it. A row
  // whose key was cleared ends the table and still holds data, so it is itself in the span. The
  // span may cover empty rows: data in rows 3 and 6 gives 3 to 6.
  const Case cases[] = {
      {"an empty table", std::vector<R>(8), std::nullopt},
      {"only empty rows after the end",
       {KeyedRead(1), KeyedRead(2), EmptiedRow<R>(), R{}, RowWith(R{}, {{&R::Swap, "N"}})},
       std::nullopt},
      {"a row inserted in the middle", {KeyedRead(1), EmptiedRow<R>(), KeyedRead(2), KeyedRead(3), R{}}, RowSpan{2, 3}},
      {"a key cleared by mistake", {KeyedRead(1), KeyedRead(2), keyCleared, R{}, R{}}, RowSpan{2, 2}},
      {"data far apart",
       {KeyedRead(1), R{}, R{}, RowWith(R{}, {{&R::Mnemonic, "note"}}), R{}, R{}, RowWith(R{}, {{&R::Swap, "Y"}}), R{}},
       RowSpan{3, 6}},
      {"a table without an end", {KeyedRead(1), KeyedRead(2)}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PastEnd(c.rows), c.past) << c.what;
}

TEST(AccessRows, WithoutAnAddressKeyTheObjectTypeEndsTheTable) {
  // By object type, row 1 ends the table and its address is data, giving 1 to 1. By address, row 0
  // already ends it, giving 0 to 1.
  const std::vector<R> rows = {RowWith(R{}, {{&R::Object_Type, "Analog Input"}}),
                               RowWith(R{}, {{&R::IP_Address_Slave_ID, "10.0.0.9"}}), R{}};
  EXPECT_EQ(PastEnd(rows, 2), (RowSpan{1, 1}));
  EXPECT_EQ(PastEnd(rows, AppBACnetIP), (RowSpan{0, 1})) << "without an address in its first row the table is empty";

  std::vector<W> write(4);
  write[0] = RowWith(W{}, {{&W::IP_Address_Slave_ID, "3"}, {&W::Object_Type, "Analog Output"}});
  write[2] = RowWith(W{}, {{&W::OnChange, "Y"}});
  EXPECT_EQ(RowsPastTableEnd(std::span<const W>(write), AppBACnetMSTP), (RowSpan{2, 2}));
}

}  // namespace
}  // namespace rudoridavu
