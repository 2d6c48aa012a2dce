#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <string>

#include "bacnet/AccessTablesFile.h"
#include "bacnet/UBACnetAccess.h"
#include "comm/ParGenFile.h"
#include "support/AccessRowFixtures.h"
#include "support/XmlCases.h"
#include "ui/TableGrid.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu::test {

// Read grid columns after the row numbers.
enum ReadColumn {
  kEnable = 0,
  kKey = 1,
  kObjectType = 2,
  kInstance = 3,
  kProperty = 4,
  kNumByte = 5,
  kPollTime = 10,
  kPosition = 12,
  kStartBit = 13,
  kSwap = 14,
  kFloatToInt = 15,
  kMultiplicationFactor = 16,
  kMnemonic = 17
};
// Write grid columns that differ from the read grid's.
constexpr int kWriteProperty = 5;

inline BACnet_Read_Row ReadRow(int n) {
  using R = BACnet_Read_Row;
  return RowWith(ValidReadRow(), {{&R::IP_Address_Slave_ID, "10.0.0.9"},
                                  {&R::Instance, std::to_string(n)},
                                  {&R::MaxError, "0"},
                                  {&R::Position, std::to_string(4 * (n - 1))},
                                  {&R::StartBit, "0"},
                                  {&R::Mnemonic, "row " + std::to_string(n)}});
}

inline BACnet_Write_Row WriteRow(int n) {
  using W = BACnet_Write_Row;
  return RowWith(ValidWriteRow(), {{&W::IP_Address_Slave_ID, "10.0.0.9"},
                                   {&W::Instance, std::to_string(n)},
                                   {&W::Priority, "8"},
                                   {&W::MaxError, "0"},
                                   {&W::Position, std::to_string(4 * (n - 1))},
                                   {&W::StartBit, "0"},
                                   {&W::Mnemonic, "write " + std::to_string(n)}});
}

class AccessEditor : public WindowTest {
 protected:
  AccessEditor() {
    EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created);
    SetBACnetType(AppBACnetIP);
    window = std::make_unique<TFBACnetAccess>(workspace, texts);
  }
  ~AccessEditor() override { window->hide(); }

  void SetBACnetType(int type) {
    CommunicationParameters parameters = CommunicationParameters::Defaults();
    parameters.values[BACnet_Master_Type] = std::to_string(type);
    std::string error;
    ASSERT_TRUE(WriteParGen(workspace.ParGenPath(), parameters, error)) << error;
  }
  void Save(const AccessTables& tables) {
    std::string error;
    ASSERT_TRUE(WriteAccessTables(workspace.BACnetAccessPath(), tables, error)) << error;
  }
  AccessTables Saved() { return ReadAccessTablesFile(workspace.ParGenPath(), workspace.BACnetAccessPath()).tables; }
  std::string FileText() { return ReadFile(workspace.BACnetAccessPath()); }

  void Show() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void Reopen() {
    window->hide();
    Show();
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void SelectRow(ui::TableGrid* grid, int row) {
    window->PC_BACnet->setCurrentWidget(grid);
    grid->setCurrentIndex(grid->Model()->index(row, 0));
  }
  QString Header(ui::TableGrid* grid, int column) {
    return grid->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  // Clicks a cell on its grid's tab, right of its middle, away from a check box's square.
  void FocusCell(ui::TableGrid* grid, int row, int column) {
    window->PC_BACnet->setCurrentWidget(grid);
    grid->setFocus();
    const QModelIndex cell = grid->Model()->index(row, column);
    grid->scrollTo(cell);
    const QRect rect = grid->visualRect(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 3, rect.center().y()));
  }
  // Edits a cell as a user does: F2, type over the text or pick the item, Enter.
  void Type(ui::TableGrid* grid, int row, int column, const QString& text) {
    FocusCell(grid, row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = nullptr;
    if (auto* combo = grid->viewport()->findChild<QComboBox*>()) {
      editor = combo;
      if (combo->isEditable()) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
      } else {
        combo->setCurrentIndex(combo->findText(text));
      }
    } else if (auto* edit = grid->viewport()->findChild<QLineEdit*>()) {
      editor = edit;
      edit->selectAll();
      if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, text);
    }
    ASSERT_NE(editor, nullptr) << "F2 opened no editor";
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The closed editor goes only now, so the next edit finds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The editor open on a cell of the grid: a list's combo box or a line edit; nullptr when none is.
  static QWidget* OpenEditor(ui::TableGrid* grid) {
    if (auto* combo = grid->viewport()->findChild<QComboBox*>()) return combo;
    return grid->viewport()->findChild<QLineEdit*>();
  }
  // Types over a cell as a user does: the keys on the cell, where the first opens its editor, then Enter.
  void TypeOver(ui::TableGrid* grid, int row, int column, const QString& text) {
    window->PC_BACnet->setCurrentWidget(grid);
    FocusCell(grid, row, column);
    for (const QChar key : text) {
      QWidget* editor = OpenEditor(grid);
      QTest::keyClick(editor ? editor : grid, key.toLatin1());
    }
    QWidget* editor = OpenEditor(grid);
    QTest::keyClick(editor ? editor : grid, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Selects the cells from one corner to the other as a user does: the first cell, then Shift and the arrow keys.
  void SelectCells(ui::TableGrid* grid, int firstRow, int firstColumn, int lastRow, int lastColumn) {
    window->PC_BACnet->setCurrentWidget(grid);
    FocusCell(grid, firstRow, firstColumn);
    for (int c = firstColumn; c < lastColumn; ++c) QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    for (int r = firstRow; r < lastRow; ++r) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  }
  // Selects whole rows with a click on the first row's number and a Shift-click on the last's.
  void SelectRows(ui::TableGrid* grid, int firstRow, int lastRow) {
    window->PC_BACnet->setCurrentWidget(grid);
    grid->scrollTo(grid->Model()->index(firstRow, 0));
    QHeaderView* numbers = grid->verticalHeader();
    auto numberOf = [&](int row) {
      return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row) + numbers->sectionSize(row) / 2);
    };
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, numberOf(firstRow));
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, Qt::ShiftModifier, numberOf(lastRow));
  }
  // Keys pressed on the grid, as a user presses them there.
  static void Press(ui::TableGrid* grid, const QKeySequence& keys) {
    QTest::keySequence(grid, keys);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<TFBACnetAccess> window;
};

}  // namespace rudoridavu::test
