#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "ui/GridCellEdits.h"
#include "ui/TableGridModel.h"

namespace rudoridavu::ui {
namespace {

struct Row {
  std::string tick;
  std::string name;
  std::string length;
  std::string type;
  std::string code;
};

enum Col { kTick, kName, kLength, kType, kCode };

class GridCellEdits : public testing::Test {
 protected:
  GridCellEdits()
      : rows(5, Row{"Y", "name", "2", "Analog Input", "A1"}),
        model(rows, {{"Tick", &Row::tick, CellEditor::CheckBox, {}, 40, {}},
                     {"Name", &Row::name, CellEditor::Text, {}, 40, {}},
                     {"Length", &Row::length, CellEditor::PickList, {"1", "2", "6", "M1"}, 40, {}},
                     {"Type", &Row::type, CellEditor::EditableList, {"Analog Input", "Binary Input"}, 40, {}},
                     {"Code", &Row::code, CellEditor::None, {}, 40, {}}}) {
    rows[1].tick = "x";
  }

  std::vector<Row> rows;
  RowsGridModel<Row> model;
  StringTable texts;
  const ShownColumns all = {kTick, kName, kLength, kType, kCode};
};

TEST_F(GridCellEdits, APastedValueIsTakenAsTheCellTakesATypedOne) {
  struct Case {
    int column;
    const char* text;
    const char* taken;  // nullptr when refused
    std::optional<CellRefusal> refusal;
  };
  for (const Case& c : {
           Case{kName, "  any text ", "  any text ", {}},
           Case{kName, "", "", {}},
           Case{kName, "two\nlines", nullptr, CellRefusal::LineBreak},
           Case{kName, "a\tb", nullptr, CellRefusal::LineBreak},
           Case{kLength, "M1", "M1", {}},
           Case{kLength, " m1 ", "M1", {}},
           Case{kLength, "", "", {}},
           Case{kLength, "  ", "", {}},
           Case{kLength, "7", nullptr, CellRefusal::NotAnItem},
           Case{kType, "binary input", "Binary Input", {}},
           Case{kType, "512", "512", {}},
           Case{kType, " 85 ", "85", {}},
           Case{kType, "", "", {}},
           Case{kType, "Analog Inputanalog value", nullptr, CellRefusal::NotAnItemOrNumber},
           Case{kTick, "Y", "Y", {}},
           Case{kTick, "N", "N", {}},
           Case{kTick, "", "N", {}},
           Case{kTick, "y", nullptr, CellRefusal::NotYOrN},
           Case{kTick, "yes", nullptr, CellRefusal::NotYOrN},
           Case{kCode, "B2", nullptr, CellRefusal::ReadOnly},
           Case{kCode, "", nullptr, CellRefusal::ReadOnly},
       }) {
    SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
    const CellValue value = model.PastedValue(c.column, c.text);
    EXPECT_EQ(value.refusal, c.refusal);
    if (c.taken) {
      EXPECT_EQ(value.text, c.taken);
    }
  }
}

TEST_F(GridCellEdits, ACopyHoldsTheRowsAndShownColumnsOfTheCellsWithBoxesAsYOrN) {
  const std::vector<GridCell> cells = {{0, kTick}, {0, kLength}, {1, kTick}, {3, kName}};
  EXPECT_EQ(CopiedBlock(model, cells, all), (TextBlock{{"Y", "name", "2"}, {"N", "name", "2"}, {"Y", "name", "2"}}));
  EXPECT_EQ(CopiedBlock(model, cells, {kTick, kLength}), (TextBlock{{"Y", "2"}, {"N", "2"}, {"Y", "2"}}))
      << "a hidden column is not copied";
}

TEST_F(GridCellEdits, ClearingEmptiesTextsAndListsUnticksBoxesAndLeavesReadOnlyCells) {
  const std::vector<GridCell> cells = {{2, kTick}, {2, kName}, {2, kLength}, {2, kType}, {2, kCode}};
  EXPECT_EQ(ClearingWrites(model, cells),
            (std::vector<CellWrite>{{2, kTick, "N"}, {2, kName, ""}, {2, kLength, ""}, {2, kType, ""}}));
}

TEST_F(GridCellEdits, ABlockGoesFromTheTopLeftSelectedCellByShownColumn) {
  struct Case {
    const char* name;
    std::vector<GridCell> selected;
    ShownColumns shown;
    TextBlock block;
    std::vector<CellWrite> writes;
    GridRange covered;
  };
  for (const Case& c : {
           Case{"at one cell",
                {{1, kName}},
                all,
                {{"a", "6"}, {"b", "1", "binary input"}},
                {{1, kName, "a"}, {1, kLength, "6"}, {2, kName, "b"}, {2, kLength, "1"}, {2, kType, "Binary Input"}},
                {{1, kName}, {2, kType}}},
           Case{"from a larger selection's top left",
                {{2, kName}, {3, kLength}, {4, kType}},
                all,
                {{"a"}, {"b"}},
                {{2, kName, "a"}, {3, kName, "b"}},
                {{2, kName}, {3, kName}}},
           Case{"passing over a hidden column",
                {{0, kName}},
                {kTick, kName, kType, kCode},
                {{"a", "85"}},
                {{0, kName, "a"}, {0, kType, "85"}},
                {{0, kName}, {0, kType}}},
       }) {
    SCOPED_TRACE(c.name);
    const PasteWrites paste = PasteOnto(model, c.selected, c.shown, c.block, texts);
    EXPECT_EQ(paste.refusal, "");
    EXPECT_EQ(paste.writes, c.writes);
    EXPECT_EQ(paste.covered, c.covered);
  }
}

TEST_F(GridCellEdits, OneValueFillsEverySelectedCell) {
  const PasteWrites paste = PasteOnto(model, {{0, kLength}, {2, kLength}, {3, kType}}, all, {{"m1"}}, texts);
  EXPECT_EQ(paste.refusal,
            "Nothing was pasted: row 4, column \"Type\" does not take \"m1\". "
            "It takes only an item of its list or a number.");
  EXPECT_TRUE(paste.writes.empty());
  const PasteWrites fill = PasteOnto(model, {{0, kLength}, {2, kLength}}, all, {{"m1"}}, texts);
  EXPECT_EQ(fill.writes, (std::vector<CellWrite>{{0, kLength, "M1"}, {2, kLength, "M1"}}));
  EXPECT_FALSE(fill.covered.has_value()) << "the selection stays as it is";
}

TEST_F(GridCellEdits, APasteThatDoesNotFitOrHoldsARefusedValueWritesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    GridCell at;
    TextBlock block;
    const char* refusal;
  };
  for (const Case& c : {
           Case{"rows past the end",
                {3, kName},
                {{"a"}, {"b"}, {"c"}},
                "Nothing was pasted: the 3 rows from row 4 go past the last row of the table, 5."},
           Case{"columns past the end",
                {0, kType},
                {{"1", "2", "3"}},
                "Nothing was pasted: the 3 columns from column \"Type\" go past the last column of the table, "
                "\"Code\"."},
           Case{"a refused value in the last row",
                {0, kName},
                {{"a", "1"}, {"b", "2"}, {"c", "9"}},
                "Nothing was pasted: row 3, column \"Length\" does not take \"9\". It takes only an item of its list."},
           Case{"a box",
                {0, kTick},
                {{"ja"}},
                "Nothing was pasted: row 1, column \"Tick\" does not take \"ja\". It takes only Y (ticked) or N (not "
                "ticked)."},
           Case{"a read-only cell",
                {0, kCode},
                {{"B2"}},
                "Nothing was pasted: row 1, column \"Code\" does not take \"B2\". It cannot be changed."},
       }) {
    SCOPED_TRACE(c.name);
    const PasteWrites paste = PasteOnto(model, {c.at}, all, c.block, texts);
    EXPECT_EQ(paste.refusal, c.refusal);
    EXPECT_TRUE(paste.writes.empty());
    EXPECT_FALSE(paste.covered.has_value());
  }
}

TEST_F(GridCellEdits, AnEmptyClipboardPastesNothing) {
  const PasteWrites paste = PasteOnto(model, {{0, kName}}, all, {}, texts);
  EXPECT_TRUE(paste.writes.empty());
  EXPECT_EQ(paste.refusal, "");
}

}  // namespace
}  // namespace rudoridavu::ui
