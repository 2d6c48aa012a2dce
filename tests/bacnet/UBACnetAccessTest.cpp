/*
 * Exercises the access editor window from opening to saving: its layout, row buttons, the ways out
 * of it, file errors, rows past a table's end and the EDE import. Tests save tables to the
 * workspace file, show the window, act through its buttons and grids, and then compare the
 * window's tables, the messages and the file. Messages, file dialogs and modal windows are
 * answered by hooks, so nothing waits for a user. Derived fixtures add the ways of leaving,
 * scripted answers and the import dialog. The file must be in place before Show, as each showing
 * reads it again.
 */
#include <sys/stat.h>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "bacnet/AccessEditorFixture.h"
#include "bacnet/AccessTablesFile.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "comm/ParGenFile.h"
#include "compiler/CompileProject.h"
#include "support/AccessRowFixtures.h"
#include "support/XmlCases.h"
#include "ui/TableGrid.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

using namespace test;

// One row in each table is enough to check that saved texts reach the grids, and the other checks
// concern the grids' fixed shape.
TEST_F(AccessEditor, ShowsBothTablesWithTheirTextsColumnsAndEditors) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  tables.write[0] = WriteRow(1);
  Save(tables);
  Show();

  EXPECT_EQ(window->windowTitle(), "Set BACnet Access");
  EXPECT_EQ(window->PC_BACnet->currentIndex(), 0);
  EXPECT_EQ(window->PC_BACnet->tabText(0), "BACnet Read");
  EXPECT_EQ(window->PC_BACnet->tabText(1), "BACnet Write");
  EXPECT_EQ(window->Btn_Import_CSV->text(), "Import EDE");
  EXPECT_EQ(window->ACG1->CornerText(), "N");

  ui::TableGridModel* read = window->ACG1->Model();
  ui::TableGridModel* write = window->ACG2->Model();
  // The column counts are asserted because the lookups below go by column index and would
  // otherwise reach missing columns.
  ASSERT_EQ(read->columnCount(), 18);
  ASSERT_EQ(write->columnCount(), 23);
  EXPECT_EQ(read->rowCount(), 512);
  EXPECT_EQ(write->rowCount(), 512);
  EXPECT_EQ(Header(window->ACG1, kMnemonic), "Mnemonic");
  EXPECT_EQ(Header(window->ACG2, 13), "OnCMD");
  EXPECT_EQ(window->ACG1->columnWidth(kMnemonic), 307);
  // This is a lower bound, since the width depends on the font in which the longest item is
  // measured.
  EXPECT_GE(window->ACG2->columnWidth(kObjectType), 125) << "list columns grow to their longest item";
  EXPECT_EQ(read->Column(kPosition)->editor, ui::CellEditor::PickList);
  // The list is closed, with 2048 items of which the last is 2047; the object type below also
  // takes typed text.
  EXPECT_EQ(read->Column(kPosition)->items.size(), 2048u);
  EXPECT_EQ(read->Column(kPosition)->items.back(), "2047");
  EXPECT_EQ(write->Column(3)->items.size(), 13u);  // Data Type
  EXPECT_EQ(read->Column(kObjectType)->editor, ui::CellEditor::EditableList);

  EXPECT_EQ(read->Text(0, kMnemonic), "row 1");
  // A box column shows its state through the check state role rather than as text.
  EXPECT_EQ(read->data(read->index(0, kEnable), Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(write->Text(0, 3), "Real");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(AccessEditor, WindowWidthFollowsTheScreenWidth) {
  EXPECT_EQ(AccessEditorClientWidth(1024), 1000);
  // The step lies between 1270 and 1271: up to the first the window is 1000 wide, from the second
  // on it is 1305.
  EXPECT_EQ(AccessEditorClientWidth(1270), 1000);
  EXPECT_EQ(AccessEditorClientWidth(1271), 1305);
  EXPECT_EQ(AccessEditorClientWidth(1280), 1305);
  // The fixture's own window is measured against the real screen, before any other area is set.
  EXPECT_EQ(window->width(), AccessEditorClientWidth(window->screen()->geometry().width()));
  EXPECT_EQ(window->height(), 337);

  // Shown, it is never wider than the screen's free area leaves room for; the grids scroll.
  struct Case {
    QRect area;
    int width;  // 0: as wide as the area leaves room for beside the frame
  };
  for (const Case& c :
       {Case{QRect(0, 0, 1024, 728), 1000}, Case{QRect(0, 0, 1280, 760), 0}, Case{QRect(0, 0, 1920, 1040), 1305}}) {
    // The area has to be set before the editor is made and shown, because the width is chosen from
    // it.
    ui::SetScreenAreaStandIn(c.area);
    TFBACnetAccess editor(workspace, texts);
    editor.show();
    // The frame can be measured once the window is shown, and its width depends on the platform.
    const int frame = ui::FrameSize(&editor).width();
    // On the area of 1280 the wanted 1305 does not fit, so the editor takes 1280 less the frame.
    // On 1024 and 1920 the wanted width fits and is kept.
    EXPECT_EQ(editor.width(), c.width != 0 ? c.width : c.area.width() - frame) << c.area.width();
    EXPECT_TRUE(c.area.contains(editor.frameGeometry().topLeft())) << "the title bar in reach on " << c.area.width();
    editor.hide();
  }
}

// Type 1 names the column after a slave, type 0 after an address, and type 2 hides it in both
// grids. The cases share one window, so a column hidden or renamed by an earlier showing must be
// put right by the next.
TEST_F(AccessEditor, KeyColumnFollowsTheBACnetTypeAtEveryShowing) {
  struct Case {
    int type;
    const char* readHeader;
    const char* writeHeader;
    bool shown;
  };
  for (const Case& c : {Case{1, "Slave ID", "Slave ID", true}, Case{0, "IP Address", "IP Address", true},
                        Case{2, nullptr, nullptr, false}}) {
    SetBACnetType(c.type);
    // The type is read when the window is shown, so the change takes effect only after reopening.
    Reopen();
    EXPECT_EQ(window->ACG1->IsColumnVisible(kKey), c.shown) << c.type;
    EXPECT_EQ(window->ACG2->IsColumnVisible(kKey), c.shown) << c.type;
    // With the column hidden its header has no meaning, and the case holds null pointers that must
    // not be compared.
    if (c.shown) {
      EXPECT_EQ(Header(window->ACG1, kKey), c.readHeader);
      EXPECT_EQ(Header(window->ACG2, kKey), c.writeHeader);
    }
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccessEditor, WithoutABACnetTypeItSaysSoAndOpensAsBACnetIP) {
  // The BACnet type is stored in this file, so without it the editor cannot tell which key column
  // to show.
  std::filesystem::remove(workspace.ParGenPath());
  Show();
  EXPECT_EQ(messages, QStringList{ui::Q(texts[657])});
  EXPECT_EQ(kinds.front(), ui::MessageKind::Error);
  EXPECT_EQ(Header(window->ACG1, kKey), "IP Address");
}

TEST_F(AccessEditor, InsertRowOnAFullTableDropsTheLastRowAndOpensAnEmptyOne) {
  AccessTables tables;
  // Filling the table to its last row leaves no free row, so inserting has to push one out.
  for (int n = 1; n <= 512; ++n) tables.read[n - 1] = ReadRow(n);
  tables.write[0] = WriteRow(1);
  Save(tables);
  Show();

  // Index 4 is the fifth row. The new row takes its place, the old fifth row moves to index 5, and
  // the row with text 512 is lost.
  SelectRow(window->ACG1, 4);
  Click(window->Btn_InsRow);
  const auto& read = window->Tables.read;
  EXPECT_EQ(read[3].Mnemonic, "row 4");
  EXPECT_EQ(read[4], EmptiedRow<BACnet_Read_Row>());
  EXPECT_EQ(read[5].Mnemonic, "row 5");
  // The last index now holds what was one row above it.
  EXPECT_EQ(read[511].Mnemonic, "row 511");
  ui::TableGridModel* model = window->ACG1->Model();
  EXPECT_EQ(model->data(model->index(4, kEnable), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(model->Text(5, kMnemonic), "row 5");
  EXPECT_EQ(window->Tables.write[0], WriteRow(1)) << "the other tab's table is untouched";

  // The same button works on whichever table was selected last, here the write table.
  SelectRow(window->ACG2, 0);
  Click(window->Btn_InsRow);
  EXPECT_EQ(window->Tables.write[0], EmptiedRow<BACnet_Write_Row>());
  EXPECT_EQ(window->Tables.write[1], WriteRow(1));
}

TEST_F(AccessEditor, DeleteRowAsksAndOnlyYesMovesTheRowsUp) {
  AccessTables tables;
  for (int n = 1; n <= 512; ++n) tables.read[n - 1] = ReadRow(n);
  Save(tables);
  Show();

  SelectRow(window->ACG1, 1);
  // With No the deletion must not begin: the whole table is compared, not just the row asked
  // about.
  answerYes = false;
  Click(window->Btn_DelRow);
  EXPECT_EQ(messages, QStringList{"Are you sure to delete the Row number 2"});
  EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
  EXPECT_EQ(window->Tables.read, tables.read);

  answerYes = true;
  Click(window->Btn_DelRow);
  // After Yes the row below has moved up, and the last index is filled with an emptied row.
  EXPECT_EQ(window->Tables.read[1].Mnemonic, "row 3");
  EXPECT_EQ(window->Tables.read[510].Mnemonic, "row 512");
  EXPECT_EQ(window->Tables.read[511], EmptiedRow<BACnet_Read_Row>());

  // This is the last row that still holds data, text 512, after the first deletion. The row below
  // it is empty, so index 510 becomes empty while index 509 keeps its text.
  SelectRow(window->ACG1, 510);
  Click(window->Btn_DelRow);
  EXPECT_EQ(messages.back(), "Are you sure to delete the Row number 511");
  EXPECT_EQ(window->Tables.read[509].Mnemonic, "row 511");
  EXPECT_EQ(window->Tables.read[510], EmptiedRow<BACnet_Read_Row>());
}

TEST_F(AccessEditor, OkWithAFaultyValueShowsTheFaultAndKeepsTheFile) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  // The text is read before the window opens, so that any write by the editor shows as a
  // difference.
  const std::string before = FileText();
  Show();

  Type(window->ACG1, 0, kNumByte, "300");
  // The grid accepts the number as typed; the value is checked when OK is pressed.
  EXPECT_EQ(window->Tables.read[0].NumByte, "300");
  Click(window->Btn_OK);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith("Error in Read, row 1")) << messages[0].toStdString();
  // The window has to stay open, so the faulty value can be corrected without losing the other
  // edits.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), before);
}

TEST_F(AccessEditor, OkOnAReadOnlyFileShowsWhyAndLeavesTheFile) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  // The permission is taken away after saving, since the fixture could not write the file
  // otherwise.
  ASSERT_EQ(::chmod(workspace.BACnetAccessPath().c_str(), 0444), 0);
  const std::string before = FileText();
  Show();

  // A real change is made, so that a file left as it was proves the refusal.
  Type(window->ACG1, 0, kMnemonic, "supply air");
  Click(window->Btn_OK);
  EXPECT_EQ(messages, QStringList{ui::Q(workspace.BACnetAccessPath() + " is read-only")});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), before);
}

// The three ways a user leaves the editor without OK.
enum class Leave { CancelButton, EscapeKey, CloseButton };

struct LeaveCase {
  Leave leave;
  const char* name;
};

constexpr LeaveCase kLeaveCases[] = {
    {Leave::CancelButton, "Cancel"}, {Leave::EscapeKey, "Escape"}, {Leave::CloseButton, "close button"}};

class AccessEditorLeave : public AccessEditor {
 protected:
  // The three ways have to end in the same question and the same result, so the tests run one
  // script over each of them.
  void LeaveBy(Leave leave) {
    switch (leave) {
      case Leave::CancelButton:
        Click(window->Btn_Cancel);
        break;
      case Leave::EscapeKey:
        // The key goes to the grid and not to a cell's editor, where Escape would just drop the
        // edit.
        QTest::keyClick(window->ACG1, Qt::Key_Escape);
        break;
      case Leave::CloseButton: {
        // What the title bar's close button sends.
        QCloseEvent close;
        // The event is delivered before sendEvent returns, so the caller can check the outcome at
        // once.
        QCoreApplication::sendEvent(window.get(), &close);
        break;
      }
    }
  }
  // The fixture's base is built before this member, so the texts can be used here.
  const QString unsaved = ui::Q(texts[Msg::AccessUnsavedChanges]);
};

TEST_F(AccessEditorLeave, EditedTablesAreDroppedOnlyAfterYesAndNeverWritten) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  const std::string before = FileText();
  // One window serves all three ways, and every round starts with a new Show, which reads the
  // unchanged file again.
  for (const LeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    Show();
    Type(window->ACG1, 0, kMnemonic, "changed");

    // No is tried first, because the window must survive it with the edit in place for the Yes
    // that follows.
    answerYes = false;
    LeaveBy(c.leave);
    EXPECT_EQ(messages, QStringList{unsaved});
    EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
    EXPECT_TRUE(window->isVisible()) << "No stays in the editor";
    EXPECT_EQ(window->Tables.read[0].Mnemonic, "changed");

    answerYes = true;
    LeaveBy(c.leave);
    // The question came up a second time after the No, which makes two messages in this round.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // Yes means dropping the edits, so the file must match its first text even then.
    EXPECT_EQ(FileText(), before);
    Show();
    EXPECT_EQ(window->ACG1->Model()->Text(0, kMnemonic), "row 1") << "the next showing starts from the file";
    // The window is hidden without a question here, so the next round starts from a closed editor.
    window->hide();
  }
}

TEST_F(AccessEditorLeave, UnchangedTablesCloseWithoutAQuestion) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  for (const LeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    Show();
    // Whether to ask depends on the contents, not on whether a cell was ever touched: this edit is
    // undone by hand on the next line.
    Type(window->ACG1, 0, kMnemonic, "changed");
    Type(window->ACG1, 0, kMnemonic, "row 1");  // typed back as it was
    LeaveBy(c.leave);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_FALSE(window->isVisible());
  }
}

TEST_F(AccessEditorLeave, EscapeInACellDropsOnlyThatEdit) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  Show();
  for (int column : {kMnemonic, kProperty}) {  // a line editor and an editable list
    FocusCell(window->ACG1, 0, column);
    QTest::keyClick(window->ACG1, Qt::Key_F2);
    ASSERT_TRUE(window->ACG1->IsEditing());
    // The search goes down through nested children, so it also finds the line edit inside an
    // editable combo box.
    auto* editor = window->ACG1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The typed text must go nowhere: neither into the table nor into a question about unsaved
    // changes.
    QTest::keyClicks(editor, QStringLiteral("lost"));
    QTest::keyClick(editor, Qt::Key_Escape);
    // The closed editor is deleted through a posted event. Sending it now keeps the next round's
    // search from finding the old line edit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->ACG1->IsEditing());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Tables.read[0], ReadRow(1));
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  // The same key once more, now with no editor open, goes to the window and closes it.
  QTest::keyClick(window->ACG1, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible()) << "with no cell edited, Escape closes the unchanged tables";
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccessEditor, EnterInTheGridStaysThereAndOutsideItIsOk) {
  Show();
  ui::TableGrid* grid = window->ACG1;
  // A check box cell opens no editor that could swallow the Enter key, so it is the cell from
  // which the key might reach the OK button.
  FocusCell(grid, 0, kEnable);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(window->isVisible()) << "Enter on a check box must not press OK";
  // Nothing was saved beforehand, so the file's absence shows that OK did not run.
  EXPECT_FALSE(std::filesystem::exists(workspace.BACnetAccessPath()));

  // The focus is moved out of the grid to a place inside the window, where Enter acts on the
  // default button.
  window->PC_BACnet->tabBar()->setFocus();
  QTest::keyClick(window->PC_BACnet->tabBar(), Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(workspace.BACnetAccessPath()));
}

TEST_F(AccessEditor, RowsTypedInTheGridsAreWrittenOnOkAndCompiled) {
  // With type 1 the key column takes a slave number, so "5" is a valid key below.
  SetBACnetType(1);
  Show();
  // The row is filled cell by cell with what a readable row needs. A missing value would make OK
  // report a fault instead of saving.
  Type(window->ACG1, 0, kKey, "5");
  Type(window->ACG1, 0, kObjectType, "Analog Input");
  Type(window->ACG1, 0, kInstance, "3");
  Type(window->ACG1, 0, kProperty, "Present Value (85)");
  Type(window->ACG1, 0, kNumByte, "4");
  Type(window->ACG1, 0, 10, "1000");  // Poll Time
  Type(window->ACG1, 0, 11, "0");     // Max Err
  Type(window->ACG1, 0, kPosition, "8");
  Type(window->ACG1, 0, 13, "0");  // Start Bit
  Type(window->ACG1, 0, kMnemonic, "Room temperature");
  Click(window->Btn_OK);

  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // The file is read back, so the checks cover what was written and not what the window still
  // holds.
  const AccessTables saved = Saved();
  EXPECT_EQ(saved.read[0].IP_Address_Slave_ID, "5");
  EXPECT_EQ(saved.read[0].Position, "8");
  EXPECT_EQ(saved.read[0].Mnemonic, "Room temperature");
  // The next row has no key, so the table ends after the one typed row.
  EXPECT_TRUE(saved.read[1].IP_Address_Slave_ID.empty());

  // The compiler takes the same two files the editor used, which shows that the saved row is
  // usable and not merely stored.
  const CompileResult compiled = CompileProject(workspace.ParGenPath(), workspace.BACnetAccessPath());
  ASSERT_TRUE(compiled.compiled.ok) << compiled.compiled.reason;
  EXPECT_EQ(compiled.rowCount, 1u);
}

TEST_F(AccessEditor, ReadPropertyCellsHintTheirBytes) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  // The three rows give different sizes: units take 4 bytes even on an analog object, a binary
  // present value takes 1, and a large analog value takes 8.
  tables.read[0].Property = "Units (117)";
  tables.read[1] = ReadRow(2);
  tables.read[1].Object_Type = "Binary Input";
  tables.read[2] = ReadRow(3);
  tables.read[2].Object_Type = "Large Analog Value";
  tables.write[0] = WriteRow(1);
  Save(tables);
  Show();

  ui::TableGridModel* read = window->ACG1->Model();
  auto hint = [&](int row, int column) { return read->data(read->index(row, column), Qt::ToolTipRole).toString(); };
  EXPECT_EQ(hint(0, kProperty), "4");
  EXPECT_EQ(hint(1, kProperty), "1");
  EXPECT_EQ(hint(2, kProperty), "8");
  // Other columns, a row without data and the write table give no hint.
  EXPECT_EQ(hint(0, kObjectType), "");
  EXPECT_EQ(hint(3, kProperty), "");
  ui::TableGridModel* write = window->ACG2->Model();
  EXPECT_EQ(write->data(write->index(0, 5), Qt::ToolTipRole).toString(), "");
}

TEST_F(AccessEditor, AnUnreadableAccessFileIsReportedAndReplacedOnlyWithConsent) {
  // The text breaks off inside a tag, so the parser has to fail on it.
  const std::string broken = "<BACnet_Master_Access><BACnet_Read><row";
  test::WriteFile(workspace.BACnetAccessPath(), broken);
  Show();
  ASSERT_EQ(messages.size(), 1);
  // The report comes at opening, before the user has typed anything.
  EXPECT_TRUE(messages[0].contains("BACnet_Master_Access.xml")) << messages[0].toStdString();

  answerYes = false;
  // OK would replace a file that could not be read, so it asks first, and No leaves the bytes as
  // they are.
  Click(window->Btn_OK);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(test::ReadFile(workspace.BACnetAccessPath()), broken);

  answerYes = true;
  // The same press with Yes overwrites the broken text and closes the window.
  Click(window->Btn_OK);
  EXPECT_FALSE(window->isVisible());
  EXPECT_NE(test::ReadFile(workspace.BACnetAccessPath()), broken);
}

// Runs the fixture once for each malformed text in the shared XML cases.
class AccessEditorMalformedFile : public AccessEditor, public testing::WithParamInterface<test::MalformedXmlCase> {};

TEST_P(AccessEditorMalformedFile, IsReportedWhereItFailsAndKeptUnlessTheUserAgrees) {
  test::WriteFile(workspace.BACnetAccessPath(), GetParam().text);
  Show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Error);
  // The case itself builds the full message for this path, so the place of the error is compared
  // as well as the wording.
  EXPECT_EQ(messages[0].toStdString(), GetParam().Refusal(workspace.BACnetAccessPath()));

  answerYes = false;
  Click(window->Btn_OK);
  EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
  // The comparison with the original text shows that refusing leaves the broken file for repair by
  // hand.
  EXPECT_EQ(FileText(), GetParam().text);
}

// The cases' own names become the test names, which tells at once which text failed.
INSTANTIATE_TEST_SUITE_P(Xml, AccessEditorMalformedFile, testing::ValuesIn(test::MalformedXmlCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AccessEditor, AClickOnACheckBoxMakesItTheCellThatSpaceTicks) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  tables.read[1] = ReadRow(2);
  Save(tables);
  Show();
  window->resize(1600, 400);  // the address and the Swap box in view together
  ui::TableGrid* grid = window->ACG1;
  const QModelIndex address = grid->Model()->index(1, kKey);
  const QModelIndex swap = grid->Model()->index(1, kSwap);
  // A click outside the visible part would miss the cell, so the test stops here if the box is not
  // in view.
  ASSERT_TRUE(grid->viewport()->rect().contains(grid->visualRect(swap)));

  // The current cell is first set to the address, so that a click that ticks the box without
  // moving there is noticed.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(address).center());
  ASSERT_EQ(grid->currentIndex(), address);
  const QRect box = grid->visualRect(swap);
  // The box is drawn at the left of its cell after the style's margin, so the point to hit is the
  // margin plus half the box's width. The centre of the cell could miss it.
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  const int boxWidth = grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, grid);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(box.left() + margin + boxWidth / 2, box.center().y()));
  EXPECT_EQ(window->Tables.read[1].Swap, "Y") << "the click ticks the box";
  EXPECT_EQ(grid->currentIndex(), swap);

  // If the address were still current, Space would go to that cell and might open or change it;
  // the checks below rule this out.
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(window->Tables.read[1].Swap, "N") << "Space acts on the box clicked last";
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(window->Tables.read[1].IP_Address_Slave_ID, "10.0.0.9");
  Click(window->Btn_OK);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  // Two switches bring Swap back to "N", so the saved row has to equal the one it started as.
  EXPECT_EQ(Saved().read[1], ReadRow(2));
}

// OK with data in rows past a table's end: the question names the rows, and the answers come from answers.
class AccessEditorTableEnd : public AccessEditor {
 protected:
  // Installs a hook in place of the fixture's, so that two questions raised by one OK can get
  // different answers.
  AccessEditorTableEnd() {
    ui::SetMessageHook([this](ui::MessageKind kind, const QString& text) {
      messages.push_back(text);
      kinds.push_back(kind);
      // With no answers listed the reply is yes, which the test for both tables relies on.
      if (answers.empty()) return true;
      const bool answer = answers.front();
      // Each answer is used once, in the order in which the questions come.
      answers.erase(answers.begin());
      return answer;
    });
    // The read table loses rows 3 and 4 to an inserted row, the write table row 2 to a cleared key.
    for (int n = 1; n <= 3; ++n) tables.read[n - 1] = ReadRow(n);
    tables.write[0] = WriteRow(1);
    tables.write[1] = WriteRow(2);
    Save(tables);
    // From the saved tables the rows past each end are replaced by default ones. Of the read table
    // just row 1 remains, because the inserted row at index 1 ends it.
    kept = tables;
    kept.read[1] = kept.read[2] = BACnet_Read_Row{};
    kept.write[1] = BACnet_Write_Row{};
  }

  // Inserting at index 1 moves read rows 2 and 3 to places 3 and 4, behind the empty row. Clearing
  // the key at index 1 ends the write table at a row that still holds data.
  void BreakBothTables() {
    SelectRow(window->ACG1, 1);
    Click(window->Btn_InsRow);
    Type(window->ACG2, 1, kKey, "");
    // The first tab and the first row are made current again, so that a later jump to the lost row
    // can come only from pressing OK.
    window->PC_BACnet->setCurrentIndex(0);
    window->ACG1->setCurrentIndex(window->ACG1->Model()->index(0, kMnemonic));
  }

  const QString readQuestion = "Rows 3 to 4 of the read table follow an empty row and will not be saved. Save anyway?";
  // The row whose key was cleared is the table's end itself, and holds data.
  const QString writeQuestion =
      "Row 2 of the write table has an empty \"IP Address\" cell, so the table ends before it and row 2 will not be "
      "saved. Save anyway?";
  AccessTables tables;
  AccessTables kept;  // what is saved: the rows up to each table's end
  std::vector<bool> answers;
};

TEST_F(AccessEditorTableEnd, YesForEachTableWritesTheRowsUpToTheEndAsBefore) {
  Show();
  BreakBothTables();
  Click(window->Btn_OK);
  // The read table is asked about before the write table.
  EXPECT_EQ(messages, (QStringList{readQuestion, writeQuestion}));
  EXPECT_EQ(kinds, (std::vector{ui::MessageKind::Question, ui::MessageKind::Question}));
  EXPECT_FALSE(window->isVisible());
  // The whole file text is compared, so any remainder of the lost rows would show.
  EXPECT_EQ(FileText(), AccessTablesText(kept));
}

TEST_F(AccessEditorTableEnd, NoShowsTheFirstRowThatWouldBeLostAndWritesNothing) {
  // The number of answers is also the number of questions expected, since a No ends the asking.
  struct Case {
    std::vector<bool> answers;
    int tab;  // where the first row that would be lost is shown
    int row;
  };
  const std::string before = FileText();
  // A No to the first question leads to the read table's index 2, the first row after the gap. Yes
  // and then No leads to the write table's index 1, the row whose key was cleared.
  for (const Case& c : {Case{{false}, 0, 2}, Case{{true, false}, 1, 1}}) {
    SCOPED_TRACE(c.tab);
    messages.clear();
    Show();
    BreakBothTables();
    // The edited tables are kept for comparison, because a No must not shorten them or put them
    // back.
    const AccessTables edited = window->Tables;
    answers = c.answers;
    Click(window->Btn_OK);
    // Just as many questions as answers are expected, so with one answer the write table's
    // question must not appear.
    EXPECT_EQ(messages, (QStringList{readQuestion, writeQuestion}.mid(0, int(c.answers.size()))));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(window->Tables.read, edited.read);
    EXPECT_EQ(window->Tables.write, edited.write);
    ui::TableGrid* grid = c.tab == 0 ? window->ACG1 : window->ACG2;
    EXPECT_EQ(window->PC_BACnet->currentWidget(), grid);
    EXPECT_EQ(grid->currentIndex().row(), c.row);
    // Being current is not enough: the row also has to be scrolled into view.
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    // Hiding closes the editor without a question, and the next Show starts again from the file.
    window->hide();
  }
}

TEST_F(AccessEditor, ListsAndListColumnsShowTheirLongestItemWhole) {
  Show();
  ui::TableGrid* read = window->ACG1;
  FocusCell(read, 0, kProperty);
  QTest::keyClick(read, Qt::Key_F2);
  auto* combo = read->viewport()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  // The popup has to be open, since its view has its final width only then.
  combo->showPopup();
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    // The width is measured in the popup's own font, which may differ from the grid's.
    widest = std::max(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(i)));
  }
  // Checks the measurement itself: a list that was empty or lacked long items would make the next
  // check meaningless.
  EXPECT_GE(widest, combo->view()->fontMetrics().horizontalAdvance(QStringLiteral("Object Identifier (75)")));
  EXPECT_GE(combo->view()->viewport()->width(), widest);
  combo->hidePopup();

  ui::TableGrid* write = window->ACG2;
  // A cell loses the style's margin and one more pixel on both sides, and the column has to make
  // room for that beside the text.
  const int margins = 2 * (write->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, write) + 1);
  EXPECT_GE(write->columnWidth(kWriteProperty),
            write->fontMetrics().horizontalAdvance(QStringLiteral("Present Value (85)")) + margins);
  EXPECT_GE(read->columnWidth(kProperty),
            read->fontMetrics().horizontalAdvance(QStringLiteral("Object Identifier (75)")) + margins);
}

// The EDE import as the user runs it from the editor.
class AccessEditorImport : public AccessEditor {
 protected:
  // The sample file is copied into a folder of its own, so the remembered folder can be seen to
  // move from the starting path to the file's.
  AccessEditorImport() {
    edeFolder = app.path() + "/site";
    std::filesystem::create_directories(edeFolder);
    std::filesystem::copy_file(std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv", edeFolder + "/plant.csv");
    workspace.EdeFilePath = app.path();
    // The hook records what the dialog was opened with and returns the path the test has chosen;
    // an empty one stands for cancelling.
    ui::SetFileDialogHook([this](const QString& startFolder, const QString& filter) {
      dialogFolder = startFolder;
      dialogFilter = filter;
      return chosen;
    });
  }

  // The import window shows; the test fills it and presses one of its buttons.
  void OnImportWindow(std::function<void(TFImportEDEFile*)> drive) {
    // The hook runs in place of the modal loop. It counts the showing, lets the test press a
    // button and passes on the result that button left.
    ui::SetModalHook([this, drive](QDialog* dialog) {
      ++importShown;
      dialog->show();
      // The cast is unchecked, so a test that sets this hook must open no other modal window than
      // the import.
      drive(static_cast<TFImportEDEFile*>(dialog));
      dialog->hide();
      return dialog->result();
    });
  }

  std::string edeFolder;
  QString chosen;
  QString dialogFolder;
  QString dialogFilter;
  int importShown = 0;
};

TEST_F(AccessEditorImport, PlacesTheChosenObjectsAfterTheRowsThereAreAndOkWritesThem) {
  AccessTables tables;
  // Three rows are there already, the third one byte long, so the import has to find both the next
  // free row and the next free position.
  tables.read[0] = ReadRow(1);
  tables.read[1] = ReadRow(2);
  tables.read[2] = ReadRow(3);
  tables.read[2].Object_Type = "Binary Input";
  tables.read[2].NumByte = "1";
  Save(tables);
  Show();

  chosen = ui::Q(edeFolder + "/plant.csv");
  // The drive function must be set before the import button is clicked, because the dialog is run
  // within that click.
  OnImportWindow([](TFImportEDEFile* import) {
    import->E_Address->setText(QStringLiteral("10.0.0.9"));
    import->CB_Registers_Integrity->setChecked(true);
    QTest::mouseClick(import->Btn_OK, Qt::LeftButton);
  });
  Click(window->Btn_Import_CSV);

  EXPECT_EQ(dialogFilter, "BACnet EDE File (*.csv)");
  EXPECT_EQ(dialogFolder, ui::Q(app.path()));
  // The folder of the chosen file is remembered for the next import.
  EXPECT_EQ(workspace.EdeFilePath, edeFolder);
  ASSERT_EQ(importShown, 1);
  const auto& read = window->Tables.read;
  // Five listed objects, all read: after rows at 0, 4 and 8 (1 byte) the next
  // even position is 10.
  EXPECT_EQ(read[3].Mnemonic, "AI_1 - Room");
  // The third row takes one byte at 8, so 9 would be free, but the next object starts at the even
  // 10. It takes 4 bytes, which puts the one after it at 14.
  EXPECT_EQ(read[3].Position, "10");
  EXPECT_EQ(read[3].IP_Address_Slave_ID, "10.0.0.9");
  EXPECT_EQ(read[4].Position, "14");
  EXPECT_EQ(read[7].Mnemonic, "Mode - Operating mode");
  // Five objects fill indexes 3 to 7, so index 8 must still be free.
  EXPECT_TRUE(read[8].IP_Address_Slave_ID.empty());
  const auto& write = window->Tables.write;
  // Objects that can be written also get a row in the write table, which starts at its first row
  // as it was empty.
  EXPECT_EQ(write[0].Mnemonic, "Valve - Heating valve");
  EXPECT_EQ(write[0].Data_Type, "Real");
  EXPECT_EQ(write[1].Mnemonic, "Mode - Operating mode");
  EXPECT_EQ(window->ACG1->Model()->Text(3, kMnemonic), "AI_1 - Room");

  Click(window->Btn_OK);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(Saved().read, read);
  const CompileResult compiled = CompileProject(workspace.ParGenPath(), workspace.BACnetAccessPath());
  ASSERT_TRUE(compiled.compiled.ok) << compiled.compiled.reason;
  // Three old and five new read rows and two write rows make ten.
  EXPECT_EQ(compiled.rowCount, 10u);
}

TEST_F(AccessEditorImport, AFileOfTwoDevicesPlacesOnlyTheObjectsOfTheDeviceChosen) {
  std::filesystem::copy_file(std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv", edeFolder + "/two.csv");
  Show();
  chosen = ui::Q(edeFolder + "/two.csv");
  OnImportWindow([](TFImportEDEFile* import) {
    import->CB_Device->setFocus();
    // One step down in the device list picks the second device, so its objects alone should be
    // placed.
    QTest::keyClick(import->CB_Device, Qt::Key_Down);
    QTest::keyClicks(import->E_Address, "10.0.0.12");
    QTest::mouseClick(import->Btn_OK, Qt::LeftButton);
  });
  Click(window->Btn_Import_CSV);

  const auto& read = window->Tables.read;
  EXPECT_EQ(read[0].Mnemonic, "Pump_Run - Pump running");
  EXPECT_EQ(read[1].Mnemonic, "Pump_Power - Pump power");
  EXPECT_EQ(read[2].Mnemonic, "Outdoor - Outdoor temperature");
  EXPECT_EQ(read[2].IP_Address_Slave_ID, "10.0.0.12");
  // The chosen device has three objects to read, and a fourth row would belong to the other one.
  EXPECT_TRUE(read[3].IP_Address_Slave_ID.empty()) << "nothing of the boiler";
  EXPECT_EQ(window->Tables.write[0].Mnemonic, "Pump_Power - Pump power");
  EXPECT_TRUE(window->Tables.write[1].IP_Address_Slave_ID.empty());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccessEditorImport, CancelOrAMissingFileLeavesTheTablesButTheFolderFollows) {
  Show();
  // The tables are copied as shown, to be compared after all three attempts.
  const AccessTables before = window->Tables;

  chosen.clear();  // the file dialog cancelled
  // Without a chosen file there is no import window and no new folder.
  Click(window->Btn_Import_CSV);
  EXPECT_EQ(workspace.EdeFilePath, app.path());

  chosen = ui::Q(edeFolder + "/plant.csv");
  // Here a file was chosen, so the folder is kept although the import itself is cancelled.
  OnImportWindow([](TFImportEDEFile* import) { QTest::mouseClick(import->Btn_Cancel, Qt::LeftButton); });
  Click(window->Btn_Import_CSV);
  EXPECT_EQ(importShown, 1);
  EXPECT_EQ(workspace.EdeFilePath, edeFolder);

  // The folder is made but the file is not, so opening it fails while its folder can still be
  // remembered.
  std::filesystem::create_directories(app.path() + "/elsewhere");
  chosen = ui::Q(app.path() + "/elsewhere/gone.csv");
  Click(window->Btn_Import_CSV);
  // The count stays at one: for a file that is not there the import window does not appear.
  EXPECT_EQ(importShown, 1);
  EXPECT_EQ(workspace.EdeFilePath, app.path() + "/elsewhere");

  EXPECT_EQ(window->Tables.read, before.read);
  EXPECT_EQ(window->Tables.write, before.write);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccessEditorImport, AnImportIsOneStepThatUndoTakesBackAndRedoMakesAgain) {
  AccessTables tables;
  tables.read[0] = ReadRow(1);
  Save(tables);
  Show();
  chosen = ui::Q(edeFolder + "/plant.csv");
  OnImportWindow([](TFImportEDEFile* import) {
    import->E_Address->setText(QStringLiteral("10.0.0.9"));
    QTest::mouseClick(import->Btn_OK, Qt::LeftButton);
  });
  Click(window->Btn_Import_CSV);
  // This copy is what redo has to bring back, in both tables.
  const AccessTables imported = window->Tables;
  ASSERT_EQ(imported.read[1].Mnemonic, "AI_1 - Room");

  // An import fills two tables, yet one undo has to empty both of its results.
  QTest::keySequence(window->ACG1, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(window->Tables.read, tables.read);
  EXPECT_EQ(window->Tables.write, tables.write);
  // The grid must show the undone state as well, not just the tables behind it.
  EXPECT_EQ(window->ACG1->Model()->Text(1, kMnemonic), "");
  QTest::keySequence(window->ACG1, QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(window->Tables.read, imported.read);
  EXPECT_EQ(window->Tables.write, imported.write);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(AccessEditorImport, MoreObjectsThanFreeRowsAreRefusedWhole) {
  AccessTables tables;
  // With 510 rows used two are left, too few for the file's five objects.
  for (int n = 1; n <= 510; ++n) tables.read[n - 1] = ReadRow(n);
  Save(tables);
  Show();
  chosen = ui::Q(edeFolder + "/plant.csv");
  OnImportWindow([](TFImportEDEFile* import) {
    import->E_Address->setText(QStringLiteral("10.0.0.9"));
    QTest::mouseClick(import->Btn_OK, Qt::LeftButton);
  });
  Click(window->Btn_Import_CSV);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Error);
  // The objects that would have fitted are not placed either. The write table had room for its
  // rows, but it too stays empty.
  EXPECT_TRUE(window->Tables.read[510].IP_Address_Slave_ID.empty());
  EXPECT_TRUE(window->Tables.write[0].IP_Address_Slave_ID.empty());
}

}  // namespace
}  // namespace rudoridavu
