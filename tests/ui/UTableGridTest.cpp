#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>
#include <string>
#include <tuple>
#include <vector>

#include "ui/TableGrid.h"
#include "uisupport/MouseWheel.h"

namespace rudoridavu {
namespace {

using ui::CellEditor;
using ui::GridColumn;

struct Row {
  std::string enable;
  std::string name;
  std::string length;
  std::string type;
  std::string code;
};

enum Col { kEnable, kName, kLength, kType, kCode };

class TableGridTest : public ::testing::Test {
 protected:
  TableGridTest() {
    rows = {{"Y", "first", "1", "Analog Input", "A1"},
            {"N", "second", "2", "Binary Input", "B2"},
            {"", "third", "", "", "C3"},
            {"x", "fourth", "M1", "Custom", "D4"}};
    grid.SetRows(rows, Columns());
    grid.resize(700, 300);
  }
  ~TableGridTest() override { grid.hide(); }

  std::vector<GridColumn<Row>> Columns() {
    return {
        {"Enable", &Row::enable, CellEditor::CheckBox, {}, 45, {}},
        {"Name", &Row::name, CellEditor::Text, {}, 90, {}},
        {"Length", &Row::length, CellEditor::PickList, {"1", "2", "6", "M1"}, 45, {}},
        {"Type",
         &Row::type,
         CellEditor::EditableList,
         {"Analog Input", "Binary Input"},
         125,
         [this](int row) { return rows[row].type.empty() ? std::string() : "bytes of " + rows[row].name; }},
        {"Code", &Row::code, CellEditor::None, {}, 60, {}},
    };
  }

  ui::TableGridModel* model() { return grid.Model(); }
  QModelIndex cell(int row, int column) { return model()->index(row, column); }

  void ShowAt(int row, int column) {
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(cell(row, column));
  }

  // Clicks the tick box of a check-box cell where the style draws it.
  void ClickCheck(int row, int column) {
    const QRect rect = grid.visualRect(cell(row, column));
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int width = grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + margin + width / 2, rect.center().y()));
  }

  // The view commits an edit on Enter through a queued call.
  static void Commit(QWidget* editor, Qt::Key key = Qt::Key_Return) {
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
  }

  QComboBox* listEditor() { return grid.viewport()->findChild<QComboBox*>(QStringLiteral("GridListEditor")); }

  // Keys as a user types them: each to the widget that has the keyboard, the grid or the editor it opened.
  void TypeKeys(const QString& keys) {
    for (const QChar key : keys) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid;
      QTest::keyClick(target, key.toLatin1());
    }
  }

  std::vector<Row> rows;
  ui::TableGrid grid;
};

TEST_F(TableGridTest, ModelPassesTheItemModelTesterThroughEditsAndReloads) {
  QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_TRUE(model()->setData(cell(1, kName), QStringLiteral("renamed"), Qt::EditRole));
  EXPECT_TRUE(model()->setData(cell(1, kEnable), Qt::Checked, Qt::CheckStateRole));
  rows.push_back({"Y", "fifth", "6", "", "E5"});
  grid.Reload();
  rows.erase(rows.begin());
  grid.Reload();
  grid.SetHeader(kName, "Title");
  EXPECT_EQ(model()->rowCount(), 4);
  EXPECT_EQ(model()->columnCount(), 5);
}

TEST_F(TableGridTest, HeadersShowTitlesAndRowNumbers) {
  EXPECT_EQ(model()->headerData(kType, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Type"));
  EXPECT_EQ(model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
  EXPECT_EQ(model()->headerData(3, Qt::Vertical, Qt::DisplayRole).toInt(), 4);
  grid.SetHeader(kName, "Slave ID");
  EXPECT_EQ(model()->headerData(kName, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Slave ID"));
}

TEST_F(TableGridTest, ColumnsStartAtTheirWidthAndCanBeResized) {
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(kType), 125);
  EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(kType), QHeaderView::Interactive);
  grid.horizontalHeader()->resizeSection(kType, 200);
  EXPECT_EQ(grid.columnWidth(kType), 200);
}

TEST_F(TableGridTest, CheckBoxIsTickedOnlyForY) {
  EXPECT_EQ(cell(0, kEnable).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(cell(1, kEnable).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(cell(2, kEnable).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(cell(3, kEnable).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(cell(0, kEnable).data(Qt::DisplayRole).isValid()) << "a box shows no text";
  EXPECT_TRUE(cell(0, kEnable).flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(cell(0, kName).data(Qt::CheckStateRole).isValid());
}

TEST_F(TableGridTest, ClickingCheckBoxWritesYThenN) {
  ShowAt(0, kName);
  QSignalSpy changed(&grid, &ui::TableGrid::changed);
  ClickCheck(3, kEnable);
  EXPECT_EQ(rows[3].enable, "Y");
  ClickCheck(3, kEnable);
  EXPECT_EQ(rows[3].enable, "N");
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
  EXPECT_EQ(changed.at(0).at(1).toInt(), int(kEnable));
}

TEST_F(TableGridTest, SpaceTogglesCheckBox) {
  ShowAt(2, kEnable);
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(rows[2].enable, "Y");
  QTest::keyClick(&grid, Qt::Key_Space);
  EXPECT_EQ(rows[2].enable, "N");
}

TEST_F(TableGridTest, AClickedCheckBoxBecomesCurrentSoSpaceActsOnItAlone) {
  ShowAt(0, kEnable);
  for (int row : {1, 3}) {  // boxes holding "N" and "x", both cleared
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell(row, kName)).center());
    ASSERT_EQ(grid.currentIndex(), cell(row, kName));
    ClickCheck(row, kEnable);
    EXPECT_EQ(rows[row].enable, "Y");
    EXPECT_EQ(grid.currentIndex(), cell(row, kEnable));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(rows[row].enable, "N");
    EXPECT_FALSE(grid.IsEditing()) << "Space opened an editor on the name";
  }
  EXPECT_EQ(rows[1].name, "second");
  EXPECT_EQ(rows[3].name, "fourth");
}

TEST_F(TableGridTest, ListColumnsAndTheirListsFitTheLongestItem) {
  std::vector<Row> some = {{"", "", "", "", ""}};
  const std::string longest = "Positive Integer Value of a rather long name";
  ui::TableGrid other;
  other.SetRows(some, {{"Type", &Row::type, CellEditor::PickList, {"1", longest, "2"}, 40, {}},
                       {"N", &Row::name, CellEditor::Text, {}, 40, {}}});
  const int textWidth = other.fontMetrics().horizontalAdvance(QString::fromStdString(longest));
  EXPECT_GT(other.columnWidth(0), textWidth);
  EXPECT_EQ(other.columnWidth(1), 40) << "a text column keeps its width";

  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  other.setCurrentIndex(other.Model()->index(0, 0));
  other.horizontalHeader()->resizeSection(0, 40);  // the user narrows the column: the list still opens wide
  QTest::keyClick(&other, Qt::Key_F2);
  auto* combo = other.viewport()->findChild<QComboBox*>(QStringLiteral("GridListEditor"));
  ASSERT_NE(combo, nullptr);
  combo->showPopup();
  EXPECT_GE(combo->view()->viewport()->width(),
            combo->view()->fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
  combo->hidePopup();
}

// A translated title longer than its column widens the column instead of being cut; a short one leaves it.
TEST_F(TableGridTest, ColumnsAreNeverNarrowerThanTheirTitles) {
  std::vector<Row> some = {{"", "", "", "", ""}};
  ui::TableGrid other;
  other.SetRows(some, {{"N", &Row::type, CellEditor::Text, {}, 40, {}},
                       {"A rather long column title", &Row::name, CellEditor::Text, {}, 40, {}}});
  EXPECT_EQ(other.columnWidth(0), 40);
  EXPECT_GE(other.columnWidth(1), other.horizontalHeader()->sectionSizeHint(1));
  EXPECT_GT(other.columnWidth(1), 40);

  other.SetColumnVisible(0, false);
  other.SetHeader(0, "Schreiben mit Swap");
  other.SetColumnVisible(0, true);
  EXPECT_GE(other.columnWidth(0), other.horizontalHeader()->sectionSizeHint(0));
  EXPECT_GT(other.columnWidth(0), 40);
}

TEST_F(TableGridTest, VetoedTickLeavesRowUnchanged) {
  std::vector<std::tuple<int, int, bool>> asked;
  grid.SetCheckVeto([&](int row, int column, bool ticked) {
    asked.emplace_back(row, column, ticked);
    return false;
  });
  ShowAt(0, kName);
  QSignalSpy changed(&grid, &ui::TableGrid::changed);
  ClickCheck(1, kEnable);
  EXPECT_EQ(rows[1].enable, "N");
  EXPECT_EQ(cell(1, kEnable).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(changed.count(), 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_tuple(1, int(kEnable), true));
}

TEST_F(TableGridTest, VetoThatAllowsLetsTheTickThrough) {
  grid.SetCheckVeto([](int, int, bool) { return true; });
  EXPECT_TRUE(model()->setData(cell(1, kEnable), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(rows[1].enable, "Y");
}

TEST_F(TableGridTest, PickListRefusesTextOutsideItsItems) {
  EXPECT_FALSE(model()->setData(cell(0, kLength), QStringLiteral("7"), Qt::EditRole));
  EXPECT_EQ(rows[0].length, "1");
  EXPECT_TRUE(model()->setData(cell(0, kLength), QStringLiteral("M1"), Qt::EditRole));
  EXPECT_EQ(rows[0].length, "M1");
}

TEST_F(TableGridTest, PickListEditorOffersOnlyItsItems) {
  ShowAt(1, kLength);
  QTest::keyClick(&grid, Qt::Key_F2);
  QComboBox* combo = listEditor();
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), QStringLiteral("2"));
  combo->setCurrentIndex(2);
  Commit(combo, Qt::Key_Return);
  EXPECT_EQ(rows[1].length, "6");
}

TEST_F(TableGridTest, EditableListTakesTypedText) {
  ShowAt(0, kType);
  QTest::keyClick(&grid, Qt::Key_F2);
  QComboBox* combo = listEditor();
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->isEditable());
  EXPECT_EQ(combo->currentText(), QStringLiteral("Analog Input"));
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("Proprietary 200"));
  Commit(combo, Qt::Key_Return);
  EXPECT_EQ(rows[0].type, "Proprietary 200");
}

TEST_F(TableGridTest, EditableListTakesAnOfferedItem) {
  ShowAt(2, kType);
  QTest::keyClick(&grid, Qt::Key_F2);
  QComboBox* combo = listEditor();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  Commit(combo, Qt::Key_Return);
  EXPECT_EQ(rows[2].type, "Binary Input");
}

TEST_F(TableGridTest, HiddenColumnShowsAgain) {
  ShowAt(0, kName);
  grid.SetColumnVisible(kName, false);
  EXPECT_FALSE(grid.IsColumnVisible(kName));
  EXPECT_TRUE(grid.horizontalHeader()->isSectionHidden(kName));
  grid.SetColumnVisible(kName, true);
  EXPECT_TRUE(grid.IsColumnVisible(kName));
  EXPECT_GT(grid.columnWidth(kName), 0);
}

TEST_F(TableGridTest, HintShowsAsToolTip) {
  EXPECT_EQ(cell(0, kType).data(Qt::ToolTipRole).toString(), QStringLiteral("bytes of first"));
  EXPECT_FALSE(cell(2, kType).data(Qt::ToolTipRole).isValid()) << "an empty hint gives no tool tip";
  EXPECT_FALSE(cell(0, kName).data(Qt::ToolTipRole).isValid());
}

TEST_F(TableGridTest, TypingIntoCellEditsTheRow) {
  ShowAt(1, kName);
  QSignalSpy changed(&grid, &ui::TableGrid::changed);
  QTest::keyClick(&grid, 't');
  QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr) << "the first key opens the editor";
  EXPECT_EQ(editor->text(), QStringLiteral("t")) << "typing replaces the old text";
  QTest::keyClicks(editor, QStringLiteral("yped"));
  Commit(editor, Qt::Key_Return);
  EXPECT_EQ(rows[1].name, "typed");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
  EXPECT_EQ(changed.at(0).at(1).toInt(), int(kName));
}

// Typing over a cell replaces its text, whatever the cell: a fixed list takes
// the item typed, a box Y or N. F2 and Enter keep the text for an edit in place.
TEST_F(TableGridTest, TypingOverACellOfEveryKindGivesTheTypedText) {
  struct Case {
    int row;
    int column;
    const char* typed;
    std::string Row::*field;
    const char* expected;
  };
  for (const Case& c :
       {Case{0, kName, "new", &Row::name, "new"}, Case{0, kType, "binary input", &Row::type, "binary input"},
        Case{1, kType, "86", &Row::type, "86"}, Case{3, kLength, "1", &Row::length, "1"},
        Case{0, kLength, "M1", &Row::length, "M1"},
        Case{0, kLength, "7", &Row::length, "M1"},  // no such item: the cell keeps its text
        Case{0, kEnable, "n", &Row::enable, "N"}, Case{1, kEnable, "Y", &Row::enable, "Y"},
        Case{2, kEnable, "x", &Row::enable, ""}}) {
    SCOPED_TRACE(c.typed);
    ShowAt(c.row, c.column);
    TypeKeys(QString::fromLatin1(c.typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rows[c.row].*c.field, c.expected);
    EXPECT_FALSE(grid.IsEditing());
  }
}

TEST_F(TableGridTest, F2OnAListCellEditsItsTextInPlace) {
  rows[1].type = "512";
  ShowAt(1, kType);
  QTest::keyClick(&grid, Qt::Key_F2);
  QComboBox* combo = listEditor();
  ASSERT_NE(combo, nullptr);
  combo->lineEdit()->end(false);
  QTest::keyClicks(combo, QStringLiteral("86"));
  Commit(combo);
  EXPECT_EQ(rows[1].type, "51286");
}

TEST_F(TableGridTest, TheWheelOverAnOpenListScrollsTheGridAndLeavesTheValue) {
  for (int n = 0; n < 60; ++n) rows.push_back({"", "more", "2", "Analog Input", ""});
  grid.Reload();
  for (int column : {kLength, kType}) {
    SCOPED_TRACE(column);
    ShowAt(1, column);
    grid.verticalScrollBar()->setValue(0);
    QTest::keyClick(&grid, Qt::Key_F2);
    QComboBox* combo = listEditor();
    ASSERT_NE(combo, nullptr);
    const QString before = combo->currentText();
    test::WheelDown(combo, 3);
    EXPECT_EQ(combo->currentText().toStdString(), before.toStdString());
    EXPECT_GT(grid.verticalScrollBar()->value(), 0) << "the grid scrolls instead";
    Commit(combo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(rows[1].length, "2");
  EXPECT_EQ(rows[1].type, "Binary Input");
}

TEST_F(TableGridTest, TheWheelMovesInAListDroppedDown) {
  std::vector<Row> some = {{"", "", "40", "", ""}};
  std::vector<std::string> numbers;
  for (int n = 0; n < 100; ++n) numbers.push_back(std::to_string(n));
  ui::TableGrid other;
  other.SetRows(some, {{"Position", &Row::length, CellEditor::PickList, numbers, 60, {}}});
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  other.setCurrentIndex(other.Model()->index(0, 0));
  QTest::keyClick(&other, Qt::Key_F2);
  auto* combo = other.viewport()->findChild<QComboBox*>(QStringLiteral("GridListEditor"));
  ASSERT_NE(combo, nullptr);
  combo->showPopup();
  QScrollBar* listBar = combo->view()->verticalScrollBar();
  const int top = listBar->value();
  test::WheelDown(combo->view()->viewport(), 2);
  EXPECT_NE(listBar->value(), top);
  combo->hidePopup();
}

TEST_F(TableGridTest, EnterStartsAndCommitsAnEdit) {
  ShowAt(0, kName);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_TRUE(grid.IsEditing());
  QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("first"));
  editor->end(false);
  QTest::keyClicks(editor, QStringLiteral("!"));
  Commit(editor, Qt::Key_Enter);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(rows[0].name, "first!");
}

TEST_F(TableGridTest, F2StartsAndCommitsAnEdit) {
  ShowAt(2, kName);
  QTest::keyClick(&grid, Qt::Key_F2);
  QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("by F2"));
  Commit(editor, Qt::Key_F2);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(rows[2].name, "by F2");
}

TEST_F(TableGridTest, NewRowsReplaceTheOldOnes) {
  std::vector<Row> others = {{"Y", "only", "", "", ""}};
  grid.SetColumnVisible(kName, false);
  grid.SetRows(others, Columns());
  EXPECT_EQ(model()->rowCount(), 1);
  EXPECT_EQ(cell(0, kName).data(Qt::DisplayRole).toString(), QStringLiteral("only"));
  EXPECT_TRUE(grid.IsColumnVisible(kName));
}

TEST_F(TableGridTest, EscapeDropsAnEdit) {
  ShowAt(0, kName);
  QTest::keyClick(&grid, Qt::Key_F2);
  QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("lost"));
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(rows[0].name, "first");
}

TEST_F(TableGridTest, FinishEditingKeepsTheOpenEdit) {
  ShowAt(2, kName);
  QTest::keyClick(&grid, Qt::Key_F2);
  QLineEdit* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("kept"));
  grid.FinishEditing();
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(rows[2].name, "kept");
}

TEST_F(TableGridTest, ArrowKeysMoveTheCurrentCell) {
  ShowAt(0, kName);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.currentIndex(), cell(1, kName));
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.currentIndex(), cell(1, kLength));
  QTest::keyClick(&grid, Qt::Key_Left);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.currentIndex(), cell(0, kName));
}

TEST_F(TableGridTest, ReadOnlyColumnCannotBeEdited) {
  EXPECT_FALSE(cell(0, kCode).flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(model()->setData(cell(0, kCode), QStringLiteral("changed"), Qt::EditRole));
  ShowAt(0, kCode);
  QTest::keyClicks(&grid, QStringLiteral("zz"));
  QTest::keyClick(&grid, Qt::Key_F2);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(rows[0].code, "A1");
}

TEST_F(TableGridTest, ReadOnlyCheckBoxShowsButDoesNotToggle) {
  std::vector<Row> flags = {{"Y", "", "", "", ""}, {"N", "", "", "", ""}};
  ui::TableGrid preview;
  preview.SetRows(flags, {{"Commandable", &Row::enable, CellEditor::ReadOnlyCheckBox, {}, 90, {}}});
  EXPECT_EQ(preview.Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(preview.Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_FALSE(preview.Model()->index(0, 0).flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(preview.Model()->setData(preview.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(flags[1].enable, "N");
}

TEST_F(TableGridTest, ColumnWithoutFieldIsEmptyAndReadOnly) {
  std::vector<Row> some = {{"Y", "a", "", "", ""}};
  ui::TableGrid other;
  other.SetRows(some, {{"Spare", nullptr, CellEditor::Text, {}, 40, {}}});
  EXPECT_EQ(other.Model()->index(0, 0).data(Qt::DisplayRole).toString(), QString());
  EXPECT_FALSE(other.Model()->index(0, 0).flags() & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace rudoridavu
