/*
 * Walks an undo history through a fixed series of table states and compares the tables after each
 * step with the state expected there. The fixture builds that series first, each state a copy of
 * the one before with one edit. Reset gives the history its starting point, Record tells it of
 * each later state, and Undo and Redo rewrite the tables passed in. They return the place of the
 * step, or nullopt when they take none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bacnet/AccessEditHistory.h"
#include "support/AccessRowFixtures.h"

namespace rudoridavu {
namespace {

using test::RowWith;
using R = BACnet_Read_Row;
using W = BACnet_Write_Row;

// The tables as the editor opened them, and three changes a technician makes one after the other.
class AccessEditHistoryTest : public testing::Test {
 protected:
  AccessEditHistoryTest() {
    start.read[0] = test::ValidReadRow();
    start.read[1] = RowWith(test::ValidReadRow(), {{&R::Instance, "2"}});
    start.write[0] = test::ValidWriteRow();
    states.push_back(start);
    Change([](AccessTables& t) { t.read[1].Mnemonic = "supply air"; });
    Change([](AccessTables& t) {  // a row inserted above the first: every row moves
      t.write.insert(t.write.begin(), EmptiedRow<W>());
      // The filled row moves from write[0] to write[1]; dropping the last row keeps the table at
      // its length.
      t.write.pop_back();
    });
    Change([](AccessTables& t) {
      // One change touches both tables, so it must be undone as a single step.
      t.read[5].Instance = "7";
      t.write[3].Instance = "8";
    });
    tables = start;
    history.Reset(start);
  }

  void Change(void (*edit)(AccessTables&)) {
    AccessTables next = states.back();
    edit(next);
    states.push_back(next);
  }

  // Makes each change and records it, as the editor does after each one.
  void MakeEveryChange() {
    for (std::size_t i = 1; i < states.size(); ++i) {
      tables = states[i];
      history.Record(tables);
    }
  }

  static bool Same(const AccessTables& a, const AccessTables& b) { return a.read == b.read && a.write == b.write; }

  AccessTables start;
  std::vector<AccessTables> states;  // start, then after each change
  AccessTables tables;
  AccessEditHistory history;
};

TEST_F(AccessEditHistoryTest, UndoGoesBackStepByStepToTheStartAndNoFurther) {
  MakeEveryChange();
  // Latest change first. The last one also altered write row 8's neighbours in no way: of its two
  // edits, read row 5 is the place given, not write row 3.
  const std::vector<AccessPlace> places = {{AccessTable::Read, 5}, {AccessTable::Write, 0}, {AccessTable::Read, 1}};
  for (std::size_t i = 0; i < places.size(); ++i) {
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.Undo(tables), places[i]) << "undo " << i + 1;
    // With four states, the first undo must give states[2] and the third states[0].
    EXPECT_TRUE(Same(tables, states[states.size() - 2 - i])) << "undo " << i + 1;
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(tables), std::nullopt);
  EXPECT_TRUE(Same(tables, start));
}

TEST_F(AccessEditHistoryTest, RedoMakesTheUndoneStepsAgain) {
  MakeEveryChange();
  while (history.Undo(tables)) {}
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(history.CanRedo());
    ASSERT_TRUE(history.Redo(tables).has_value());
    EXPECT_TRUE(Same(tables, states[i])) << "redo " << i;
  }
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(tables), std::nullopt);
  EXPECT_TRUE(Same(tables, states.back()));
}

TEST_F(AccessEditHistoryTest, ANewChangeAfterAnUndoDropsTheStepsUndone) {
  MakeEveryChange();
  history.Undo(tables);
  history.Undo(tables);
  // Two undos led back to states[1], so this edit branches off there and undoing it must return to
  // states[1].
  tables.read[9].Mnemonic = "new";
  history.Record(tables);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(tables), std::nullopt);
  EXPECT_EQ(history.Undo(tables), (AccessPlace{AccessTable::Read, 9}));
  EXPECT_TRUE(Same(tables, states[1]));
}

TEST_F(AccessEditHistoryTest, ARecordThatChangesNothingIsNoStep) {
  history.Record(tables);
  EXPECT_FALSE(history.CanUndo());
  tables.read[0].Mnemonic = "typed";
  history.Record(tables);
  // The row equals the start again but differs from the last record, so going back counts as a
  // second step.
  tables.read[0].Mnemonic = start.read[0].Mnemonic;  // typed back as it was
  history.Record(tables);
  EXPECT_TRUE(history.CanUndo());
  history.Undo(tables);
  EXPECT_EQ(tables.read[0].Mnemonic, "typed");
}

TEST_F(AccessEditHistoryTest, ChangesNotYetRecordedAreUndoneFirstAndCannotBeLostByRedo) {
  MakeEveryChange();
  history.Undo(tables);
  // One undo left the tables at states[2] with a step to redo; this edit is never recorded.
  tables.write[7].Mnemonic = "not recorded";
  EXPECT_EQ(history.Redo(tables), std::nullopt) << "a redo would write over the change";
  EXPECT_EQ(tables.write[7].Mnemonic, "not recorded");
  EXPECT_EQ(history.Undo(tables), (AccessPlace{AccessTable::Write, 7}));
  EXPECT_TRUE(Same(tables, states[2]));
}

TEST_F(AccessEditHistoryTest, ResetStartsAnEmptyHistoryFromTheTablesGiven) {
  MakeEveryChange();
  history.Reset(tables);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(tables), std::nullopt);
  EXPECT_TRUE(Same(tables, states.back()));
}

}  // namespace
}  // namespace rudoridavu
