/*
 * Drives the access editor through its grids with keys, wheel, mouse and clipboard, and compares
 * the resulting tables with expected ones. The fixture saves known rows in start and shows the
 * window, and most checks then alter a copy of start and pass it to ExpectTables. Typical key
 * sequences are data in kKeyCases, run by one parameterized test; cases with messages, row buttons
 * or a second showing have tests of their own. The read and write grids share one undo history, so
 * a test that changes rows behind the grid's back must restore them and reload.
 */
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <span>
#include <vector>

#include "bacnet/AccessEditorFixture.h"
#include "ui/UiStyle.h"
#include "uisupport/MouseWheel.h"

namespace rudoridavu {
namespace {

using namespace test;

// Four read rows and a write row, the first read row's Swap ticked.
class AccessEditorKeys : public AccessEditor {
 protected:
  // The rows are saved before Show because a showing takes its tables from the file. Rows 5 and up
  // stay empty, which leaves room for pasting.
  AccessEditorKeys() {
    for (int n = 1; n <= 4; ++n) start.read[n - 1] = ReadRow(n);
    // One ticked box among unticked ones makes copying Y and copying N tell apart.
    start.read[0].Swap = "Y";
    start.write[0] = WriteRow(1);
    Save(start);
    Show();
  }

  // Each field that differs, named with its table and row, and the grid showing the rows.
  void ExpectTables(const AccessTables& expected) {
    // The stored rows are compared in full, field by field, so a change in an unrelated row or
    // column fails too.
    ExpectRows("read", window->Tables.read, expected.read, ReadRowAttributes());
    ExpectRows("write", window->Tables.write, expected.write, WriteRowAttributes());
    // The grid's model is sampled in one column of the first eight rows, which hold the rows that
    // the key cases fill, clear or paste into.
    for (int row = 0; row < 8; ++row) {
      EXPECT_EQ(window->ACG1->Model()->Text(row, kMnemonic), expected.read[row].Mnemonic) << "the grid shows the row";
    }
  }
  template <class Row>
  static void ExpectRows(const char* table, const std::vector<Row>& rows, const std::vector<Row>& expected,
                         std::span<const RowAttribute<Row>> attributes) {
    // A size mismatch must end this function, since the loop below indexes both vectors with the
    // same row number.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (const RowAttribute<Row>& attribute : attributes) {
        // The attribute carries a pointer to member, so one loop reaches every listed field of
        // either row type and can name it on failure.
        EXPECT_EQ(rows[row].*attribute.field, expected[row].*attribute.field)
            << table << " row " << row + 1 << " " << attribute.name;
      }
    }
  }
  static void SetClipboard(const char* text) { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); }
  QString Clipboard() { return QGuiApplication::clipboard()->text(); }

  AccessTables start;
};

// Typing over a cell replaces its text, lists and boxes included.
TEST_F(AccessEditorKeys, TypingOverACellOfEveryKindGivesTheTypedText) {
  struct Case {
    int column;
    const char* before;
    const char* typed;
    std::string BACnet_Read_Row::*field;
    const char* after;
  };
  using R = BACnet_Read_Row;
  // The cases run one after another on the same row, and each puts its own starting text in first.
  // Swap typed as "n" is stored as "N", while the object type typed in small letters stays as
  // typed. Position "1" is a case of its own because longer items of that list begin with the same
  // digit.
  for (const Case& c :
       {Case{kMnemonic, "row 1", "supply air", &R::Mnemonic, "supply air"},
        Case{kObjectType, "Analog Input", "analog value", &R::Object_Type, "analog value"},
        Case{kProperty, "512", "86", &R::Property, "86"}, Case{kPosition, "8", "12", &R::Position, "12"},
        Case{kPosition, "8", "1", &R::Position, "1"}, Case{kStartBit, "0", "7", &R::StartBit, "7"},
        Case{kSwap, "Y", "n", &R::Swap, "N"}, Case{kFloatToInt, "N", "Y", &R::FloatToInt, "Y"}}) {
    SCOPED_TRACE(c.typed);
    // This writes to the table directly, past the grid, so the grid has to be reloaded before it
    // is typed in.
    window->Tables.read[0].*c.field = c.before;
    window->ACG1->Reload();
    TypeOver(window->ACG1, 0, c.column, QString::fromLatin1(c.typed));
    EXPECT_EQ(window->Tables.read[0].*c.field, c.after);
    // TypeOver must leave no editor open, or the next case would start inside the old one.
    EXPECT_FALSE(window->ACG1->IsEditing());
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(AccessEditorKeys, F2AndADoubleClickEditAListCellInPlace) {
  ui::TableGrid* grid = window->ACG1;
  FocusCell(grid, 0, kObjectType);
  // F2 opens the editor on the present text, unlike typing, which replaces it.
  QTest::keyClick(grid, Qt::Key_F2);
  auto* combo = qobject_cast<QComboBox*>(OpenEditor(grid));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText().toStdString(), "Analog Input");
  QTest::keyClick(combo, Qt::Key_Escape);
  // Qt deletes a closed editor later, through a posted event. Sending that event now removes the
  // first combo box, so that the search after the double click cannot find it again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The second row is used, so the double click also has to move the current cell before it edits.
  const QRect cell = grid->visualRect(grid->Model()->index(1, kObjectType));
  // What the mouse sends for a double click: a click, then the second press as a double click.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  // The pointer is looked up afresh because the combo box it held has been deleted.
  combo = qobject_cast<QComboBox*>(OpenEditor(grid));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText().toStdString(), "Analog Input");
}

TEST_F(AccessEditorKeys, TheWheelOverAnOpenListScrollsTheGridAndKeepsTheValue) {
  // A position in the middle of the list start leaves items on both sides, so a wheel step taken
  // by the list would show as another value.
  window->Tables.read[0].Position = "8";
  window->ACG1->Reload();
  ui::TableGrid* grid = window->ACG1;
  for (int column : {kPosition, kObjectType}) {
    SCOPED_TRACE(column);
    FocusCell(grid, 0, column);
    // Back to the top for each column, so that the scroll position checked below comes from this
    // round's wheel steps.
    grid->verticalScrollBar()->setValue(0);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = OpenEditor(grid);
    ASSERT_NE(editor, nullptr);
    // The wheel event goes to the open editor itself, which has to let the grid have it.
    WheelDown(editor, 3);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0) << "the wheel scrolls the grid";
    // Return commits what the editor holds. Had the wheel moved the list to another item, that
    // item would now reach the table and fail the checks after the loop.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The closed editor is deleted here, before the next column opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(window->Tables.read[0].Position, "8");
  EXPECT_EQ(window->Tables.read[0].Object_Type, "Analog Input");
}

// A selection, then keys on it.
struct KeyStep {
  int firstRow;  // -1 keeps the selection there is
  int firstColumn;
  int lastRow;
  int lastColumn;
  QKeySequence keys;
};

// A selection of a single cell, with the same corner given twice.
KeyStep At(int row, int column, QKeySequence keys) { return {row, column, row, column, keys}; }
// The row of -1 makes the runner skip selecting, so undo and redo act from wherever the previous
// step left the grid.
KeyStep Keep(QKeySequence keys) { return {-1, 0, -1, 0, keys}; }

// The steps are run on the window, while change is applied to a copy of the starting tables and
// therefore describes just the net result.
struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
  std::function<void(AccessTables&)> change;  // what the steps make of the tables
};

// GoogleTest finds this function by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// These sequences must stay above kKeyCases. Objects in one source file are initialized in the
// order they are defined, and the cases copy the sequences when they are built.
const QKeySequence kDelete(Qt::Key_Delete);
const QKeySequence kBackspace(Qt::Key_Backspace);
const QKeySequence kCopy(Qt::CTRL | Qt::Key_C);
const QKeySequence kCut(Qt::CTRL | Qt::Key_X);
const QKeySequence kPaste(Qt::CTRL | Qt::Key_V);
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::Key_Y);
// A second key for redo, which has to behave as Ctrl+Y does.
const QKeySequence kRedoShifted(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

void ClearMnemonic(AccessTables& t, int row) { t.read[row].Mnemonic.clear(); }

// An empty change means that the tables must end up as they started. The undo case with three
// undos after two deletions shows that a surplus undo does nothing, and the redo case likewise
// ends with one redo too many.
const KeyCase kKeyCases[] = {
    {"DeleteClearsTextsListsAndBoxes",
     {{0, kPosition, 1, kMnemonic, kDelete}},
     [](AccessTables& t) {
       for (int row : {0, 1}) {
         auto& r = t.read[row];
         // The selection runs from Position to Mnemonic, so the text columns in between become
         // empty.
         r.Position = r.StartBit = r.MultiplicationFactor = r.Mnemonic = "";
         // A cleared box holds "N" rather than an empty text, because it had a value before.
         r.Swap = r.FloatToInt = "N";
       }
     }},
    {"BackspaceClearsAsDeleteDoes",
     {{2, kObjectType, 2, kProperty, kBackspace}},
     [](AccessTables& t) { t.read[2].Object_Type = t.read[2].Instance = t.read[2].Property = ""; }},
    {"UndoGivesClearedCellsBack", {{0, kPosition, 1, kMnemonic, kDelete}, Keep(kUndo)}, [](AccessTables&) {}},
    {"UndoGoesBackNoFurtherThanTheOpening",
     {At(0, kMnemonic, kDelete), At(1, kMnemonic, kDelete), Keep(kUndo), Keep(kUndo), Keep(kUndo)},
     [](AccessTables&) {}},
    {"RedoWithCtrlYAndCtrlShiftZ",
     {At(0, kMnemonic, kDelete), At(1, kMnemonic, kDelete), Keep(kUndo), Keep(kUndo), Keep(kRedo), Keep(kRedoShifted),
      Keep(kRedo)},
     [](AccessTables& t) {
       ClearMnemonic(t, 0);
       ClearMnemonic(t, 1);
     }},
    {"ANewChangeAfterUndoLeavesNothingToRedo",
     {At(0, kMnemonic, kDelete), Keep(kUndo), At(2, kMnemonic, kDelete), Keep(kRedo)},
     [](AccessTables& t) { ClearMnemonic(t, 2); }},
    {"CopyAndPasteABlock",
     {{0, kInstance, 1, kProperty, kCopy}, At(5, kInstance, kPaste)},
     [](AccessTables& t) {
       // The target is a single cell, yet the whole block of two rows and two columns is placed
       // from there: row index 0 goes to 5 and 1 goes to 6.
       for (int row : {0, 1}) {
         t.read[row + 5].Instance = t.read[row].Instance;
         t.read[row + 5].Property = t.read[row].Property;
       }
     }},
    {"CutMovesCells",
     {{0, kMnemonic, 1, kMnemonic, kCut}, At(6, kMnemonic, kPaste)},
     [](AccessTables& t) {
       // The texts are written out because the rows they came from are empty after the cut.
       t.read[6].Mnemonic = "row 1";
       t.read[7].Mnemonic = "row 2";
       ClearMnemonic(t, 0);
       ClearMnemonic(t, 1);
     }},
    {"UndoAfterCutAndPasteTakesBackThePasteAlone",
     {{0, kMnemonic, 1, kMnemonic, kCut}, At(6, kMnemonic, kPaste), Keep(kUndo)},
     [](AccessTables& t) {
       // Cut and paste are two steps in the history, so one undo empties the target and leaves the
       // source cleared.
       ClearMnemonic(t, 0);
       ClearMnemonic(t, 1);
     }},
    {"OneValueFillsTheSelection",
     {At(3, kInstance, kCopy), {0, kInstance, 2, kInstance, kPaste}},
     [](AccessTables& t) { t.read[0].Instance = t.read[1].Instance = t.read[2].Instance = "4"; }},
    {"BoxesAreCopiedAsYAndN",
     {At(0, kSwap, kCopy), At(2, kSwap, kPaste), At(1, kSwap, kCopy), At(0, kSwap, kPaste)},
     [](AccessTables& t) {
       // The first pair of steps carries the tick of row 1 to row 3. The second pair then carries
       // the unticked box of row 2 back to row 1, which shows that "N" is pasted as a value and
       // not skipped.
       t.read[2].Swap = "Y";
       t.read[0].Swap = "N";
     }},
};

// Joins the prepared window with a case as parameter, so each case gets a freshly built fixture
// and an empty history.
class AccessEditorKeyCases : public AccessEditorKeys, public testing::WithParamInterface<KeyCase> {};

TEST_P(AccessEditorKeyCases, GiveTheExpectedTables) {
  for (const KeyStep& step : GetParam().steps) {
    // A negative first row keeps the selection left by the step before.
    if (step.firstRow >= 0) SelectCells(window->ACG1, step.firstRow, step.firstColumn, step.lastRow, step.lastColumn);
    Press(window->ACG1, step.keys);
  }
  // The expectation starts from the rows the fixture saved, not from the window's tables, so an
  // unwanted change cannot slip into both sides.
  AccessTables expected = start;
  GetParam().change(expected);
  ExpectTables(expected);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The suite shows each case under its own name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, AccessEditorKeyCases, testing::ValuesIn(kKeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AccessEditorKeys, EveryKeyThePlatformGivesToCopyCutAndPasteWorks) {
  // The platform may bind several keys to one action, and each of them is tried.
  for (const QKeySequence& copy : QKeySequence::keyBindings(QKeySequence::Copy)) {
    // Emptying the clipboard first keeps the text copied by the previous key from passing for this
    // one's.
    SetClipboard("");
    SelectCells(window->ACG1, 0, kMnemonic, 1, kMnemonic);
    Press(window->ACG1, copy);
    // Each copied row ends with a line break, the last one included.
    EXPECT_EQ(Clipboard().toStdString(), "row 1\nrow 2\n") << copy.toString().toStdString();
  }
  for (const QKeySequence& cut : QKeySequence::keyBindings(QKeySequence::Cut)) {
    SetClipboard("");
    SelectCells(window->ACG1, 2, kMnemonic, 2, kMnemonic);
    Press(window->ACG1, cut);
    EXPECT_EQ(Clipboard().toStdString(), "row 3\n") << cut.toString().toStdString();
    EXPECT_EQ(window->Tables.read[2].Mnemonic, "") << cut.toString().toStdString();
    // The text is put back directly so that the next key has something to cut. This bypasses the
    // history, and the reload brings the grid in line with the table.
    window->Tables.read[2].Mnemonic = "row 3";
    window->ACG1->Reload();
  }
  for (const QKeySequence& paste : QKeySequence::keyBindings(QKeySequence::Paste)) {
    SetClipboard("pasted\n");
    SelectCells(window->ACG1, 3, kMnemonic, 3, kMnemonic);
    Press(window->ACG1, paste);
    EXPECT_EQ(window->Tables.read[3].Mnemonic, "pasted") << paste.toString().toStdString();
    // Without the old text the next paste key would pass even if it did nothing.
    window->Tables.read[3].Mnemonic = "row 4";
    window->ACG1->Reload();
  }
}

TEST_F(AccessEditorKeys, WholeRowsAreCopiedAsASpreadsheetHoldsThem) {
  SelectRows(window->ACG1, 0, 1);
  Press(window->ACG1, kCopy);
  const QStringList lines = Clipboard().split('\n');
  // Two lines that both end with a break split into three pieces, the last one empty.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2].toStdString(), "") << "every line ends with a line break";
  // One field for each of the read table's columns, with empty cells kept so that later columns do
  // not shift.
  EXPECT_EQ(lines[0].split('\t').size(), 18);
  EXPECT_EQ(lines[0].toStdString(),
            "Y\t10.0.0.9\tAnalog Input\t1\tPresent Value (85)\t4\tN\t\t\t\t1000\t0\t0\t0\tY\tN\t\trow 1");

  // A single selected row is enough as the target: the two copied rows fill indexes 6 and 7.
  SelectRows(window->ACG1, 6, 6);
  Press(window->ACG1, kPaste);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  AccessTables copied = start;
  copied.read[6] = start.read[0];
  copied.read[7] = start.read[1];
  for (int row : {6, 7}) {  // a box that stays unticked keeps the empty text it had
    auto& r = copied.read[row];
    for (std::string* box : {&r.Enable_Destination, &r.Swap, &r.FloatToInt}) {
      // Copied boxes read "N", but the target rows were empty, and pasting "N" on an unticked box
      // leaves its empty text alone. Row 7 keeps its "Y" in Swap, since that box really changes.
      if (*box == "N") box->clear();
    }
  }
  ExpectTables(copied);
}

TEST_F(AccessEditorKeys, ABlockFromASpreadsheetIsPastedSelectedAndUndoneInOneStep) {
  // The lines end with a carriage return and a line feed, and neither may get into a cell. The
  // second line also spells its object type in small letters and gives the property as a bare
  // number.
  SetClipboard("Analog Value\t7\tPresent Value (85)\r\nbinary input\t8\t85\r\n");
  FocusCell(window->ACG1, 4, kObjectType);
  Press(window->ACG1, kPaste);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const auto& read = window->Tables.read;
  EXPECT_EQ(read[4].Object_Type, "Analog Value");
  EXPECT_EQ(read[4].Instance, "7");
  EXPECT_EQ(read[4].Property, "Present Value (85)");
  EXPECT_EQ(read[5].Object_Type, "Binary Input") << "a list's item as the list spells it";
  EXPECT_EQ(read[5].Instance, "8");
  EXPECT_EQ(read[5].Property, "85") << "a property number";
  // Two rows of three columns make six cells.
  EXPECT_EQ(window->ACG1->selectionModel()->selectedIndexes().size(), 6) << "the pasted cells stay selected";
  // The current cell stays at the upper left corner of the block, where the paste began.
  EXPECT_EQ(window->ACG1->currentIndex(), window->ACG1->Model()->index(4, kObjectType));

  // A single undo has to take back all six cells.
  Press(window->ACG1, kUndo);
  ExpectTables(start);
}

// The clipboard, the cell it is pasted on, and the message that refuses it.
struct RefusedPaste {
  const char* clipboard;
  int row;
  int column;
  const char* message;
};

TEST_F(AccessEditorKeys, ARefusedPasteChangesNothingAndSaysWhy) {
  // A block is refused whole even if part of it would fit: "Y" suits row 1, but "maybe" in row 2
  // stops both. The quoted text with a line break inside is one cell, not two rows. At index 511
  // two rows would need rows 512 and 513, one more than the table has.
  for (const RefusedPaste& c : {
           RefusedPaste{"9000", 0, kPosition,
                        "Nothing was pasted: row 1, column \"Position\" does not take \"9000\". It takes only an item "
                        "of its list."},
           RefusedPaste{"Y\nmaybe\n", 0, kSwap,
                        "Nothing was pasted: row 2, column \"Swap\" does not take \"maybe\". It takes only Y (ticked) "
                        "or N (not ticked)."},
           RefusedPaste{"9\tPresent Value (85)\n10\tfoo\n", 0, kInstance,
                        "Nothing was pasted: row 2, column \"Property\" does not take \"foo\". It takes only an item "
                        "of its list or a number."},
           RefusedPaste{"\"Room\nair\"\n", 1, kMnemonic,
                        "Nothing was pasted: row 2, column \"Mnemonic\" does not take \"Room\nair\". It takes no tab "
                        "and no line break."},
           RefusedPaste{"1\n2\n", 511, kInstance,
                        "Nothing was pasted: the 2 rows from row 512 go past the last row of the table, 512."},
           RefusedPaste{"a\tb\n", 0, kMnemonic,
                        "Nothing was pasted: the 2 columns from column \"Mnemonic\" go past the last column of the "
                        "table, \"Mnemonic\"."},
       }) {
    SCOPED_TRACE(c.clipboard);
    // Messages and kinds are emptied for each case, so the comparison below sees one refusal
    // alone.
    messages.clear();
    kinds.clear();
    SetClipboard(c.clipboard);
    FocusCell(window->ACG1, c.row, c.column);
    Press(window->ACG1, kPaste);
    EXPECT_EQ(messages.join('|').toStdString(), c.message);
    EXPECT_EQ(kinds, std::vector{ui::MessageKind::Error});
    // The tables are compared after each refusal, so a partly applied block is blamed on the case
    // that caused it.
    ExpectTables(start);
  }
  // A refused paste must not leave a step in the history either, so this undo finds nothing to
  // take back.
  Press(window->ACG1, kUndo);
  ExpectTables(start);
  QTest::keyClick(window->ACG1, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible()) << "nothing was changed, so nothing is asked";
}

// Between the read and the write table cells go by column position: the
// first columns are the same, the others are copied column by column. Whole
// read rows do not suit the write table: an input is no object it writes.
TEST_F(AccessEditorKeys, FromTheReadTableToTheWriteTableCellsGoByColumnPosition) {
  // Whole rows come first, to show the refusal: the third column holds "Analog Input", which the
  // write table's list lacks.
  SelectRows(window->ACG1, 0, 1);
  Press(window->ACG1, kCopy);
  SelectRows(window->ACG2, 2, 2);
  Press(window->ACG2, kPaste);
  EXPECT_EQ(messages.join('|').toStdString(),
            "Nothing was pasted: row 3, column \"Object Type\" does not take \"Analog Input\". It takes only an item "
            "of its list or a number.");
  ExpectTables(start);

  // The first two columns have the same place in both tables, so they are copied straight across.
  SelectCells(window->ACG1, 0, kEnable, 1, kKey);
  Press(window->ACG1, kCopy);
  SelectCells(window->ACG2, 2, kEnable, 2, kEnable);
  Press(window->ACG2, kPaste);
  SelectCells(window->ACG1, 0, kInstance, 1, kProperty);
  Press(window->ACG1, kCopy);
  // Instance and Property sit further right in the write table, so the target starts one column
  // before its Property to keep the pair in order.
  SelectCells(window->ACG2, 2, kWriteProperty - 1, 2, kWriteProperty - 1);
  Press(window->ACG2, kPaste);
  const auto& write = window->Tables.write;
  for (int row : {0, 1}) {
    EXPECT_EQ(write[row + 2].Enable, "Y");
    EXPECT_EQ(write[row + 2].IP_Address_Slave_ID, "10.0.0.9");
    // Instances 1 and 2 arrive in rows 3 and 4, which shows that the copied rows keep their order.
    EXPECT_EQ(write[row + 2].Instance, std::to_string(row + 1));
    EXPECT_EQ(write[row + 2].Property, "Present Value (85)");
  }
  // The one message is the refusal from the start; the two later pastes added none.
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(AccessEditorKeys, InsertAndDeleteRowAreUndoneAndRedone) {
  SelectRow(window->ACG1, 1);
  Click(window->Btn_InsRow);
  AccessTables inserted = start;
  // An emptied row is not the same as a default one, so the expected row is built with EmptiedRow.
  inserted.read.insert(inserted.read.begin() + 1, EmptiedRow<BACnet_Read_Row>());
  // The table keeps its length, so the row pushed past the end is dropped.
  inserted.read.pop_back();
  ExpectTables(inserted);

  SelectRow(window->ACG1, 0);
  Click(window->Btn_DelRow);
  AccessTables deleted = inserted;
  deleted.read.erase(deleted.read.begin());
  // Deleting moves the rows up and fills the gap at the bottom with an emptied row.
  deleted.read.push_back(EmptiedRow<BACnet_Read_Row>());
  ExpectTables(deleted);

  // Undo goes back in reverse order, first the deletion and then the insertion, and the selection
  // follows the row concerned.
  Press(window->ACG1, kUndo);
  ExpectTables(inserted);
  EXPECT_EQ(window->ACG1->currentIndex().row(), 0) << "undo shows the row it changes";
  Press(window->ACG1, kUndo);
  ExpectTables(start);
  EXPECT_EQ(window->ACG1->currentIndex().row(), 1);
  Press(window->ACG1, kRedo);
  ExpectTables(inserted);
  Press(window->ACG1, kRedo);
  ExpectTables(deleted);
}

TEST_F(AccessEditorKeys, UndoShowsTheTableItChanges) {
  // The write table has 23 columns against the read table's 18, so its last column lies five
  // further on.
  TypeOver(window->ACG2, 0, kMnemonic + 5, "valve");  // the write table's Mnemonic
  EXPECT_EQ(window->Tables.write[0].Mnemonic, "valve");
  // The read tab is brought to the front first, so undo has to change the other table and also
  // switch to its tab.
  window->PC_BACnet->setCurrentWidget(window->ACG1);
  Press(window->ACG1, kUndo);
  EXPECT_EQ(window->Tables.write[0].Mnemonic, "write 1");
  EXPECT_EQ(window->PC_BACnet->currentWidget(), window->ACG2);
  EXPECT_EQ(window->ACG2->Model()->Text(0, kMnemonic + 5), "write 1");
}

TEST_F(AccessEditorKeys, TheCancelQuestionFollowsWhetherTheTablesDifferFromTheFile) {
  // The first half ends with tables equal to the file: a history that has steps in it is no reason
  // to ask.
  FocusCell(window->ACG1, 0, kMnemonic);
  Press(window->ACG1, kDelete);
  Press(window->ACG1, kUndo);
  QTest::keyClick(window->ACG1, Qt::Key_Escape);
  EXPECT_TRUE(messages.isEmpty()) << "undone back to the file: nothing to ask";
  EXPECT_FALSE(window->isVisible());

  // Shown again, the same change is undone and redone, so the tables differ from the file and
  // Escape must ask.
  Show();
  FocusCell(window->ACG1, 0, kMnemonic);
  Press(window->ACG1, kDelete);
  Press(window->ACG1, kUndo);
  Press(window->ACG1, kRedo);
  // Yes to the question lets the window close without saving.
  answerYes = true;
  QTest::keyClick(window->ACG1, Qt::Key_Escape);
  EXPECT_EQ(messages, QStringList{ui::Q(texts[Msg::AccessUnsavedChanges])});
  EXPECT_FALSE(window->isVisible());
}

TEST_F(AccessEditorKeys, ANewShowingStartsWithAnEmptyHistory) {
  FocusCell(window->ACG1, 0, kMnemonic);
  Press(window->ACG1, kDelete);
  // OK writes the cleared text, so the file no longer matches start.
  Click(window->Btn_OK);
  ASSERT_FALSE(window->isVisible());
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  AccessTables saved = start;
  saved.read[0].Mnemonic.clear();

  Show();
  // Were the old history kept, this undo would bring "row 1" back into a table just read from the
  // file.
  Press(window->ACG1, kUndo);
  ExpectTables(saved);
}

}  // namespace
}  // namespace rudoridavu
