/*
 * Drives the EDE import window mostly by simulated mouse and key events, and checks its grid, its
 * messages and the objects it leaves in List_EDE_Var. Each showing reads the file named by
 * EDE_File, so a test sets that name first and then calls Show or exec. Ticks go from the grid to
 * the objects behind it, and the tests look at both sides to see that they agree. Messages collect
 * in a list that tests clear when they go through several cases.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "ui/TableGrid.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"
#include "uisupport/WindowTest.h"

namespace rudoridavu {
namespace {

// Preview columns after the row numbers.
enum PreviewColumn {
  kImport = 0,
  kRead = 1,
  kWrite = 2,
  kName = 3,
  kType = 4,
  kInstance = 5,
  kDevice = 6,
  kDescription = 7,
  kUnit = 8,
  kCommandable = 9,
  kReadSwap = 10,
  kWriteSwap = 11
};

// The fixture lists AI_1, Valve, Fan_Status, Fan_Enable and Mode; its device object is dropped.
constexpr int kFanStatus = 2;
constexpr int kMode = 4;

// GoogleTest makes a new fixture for each test, so no choice or remembered address passes from one
// test to the next. The window starts on plant.csv, and a test that needs another file replaces
// EDE_File before showing it.
class ImportWindow : public test::WindowTest {
 protected:
  ImportWindow() {
    window = std::make_unique<TFImportEDEFile>(texts);
    window->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
  }
  // A failed assertion may leave the window open. It is hidden here while the members of the
  // fixture still exist.
  ~ImportWindow() override { window->hide(); }

  void Show() {
    window->show();
    // A failed ASSERT returns from this helper only: the test is marked as failed, but the caller
    // goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  ui::TableGridModel* grid() { return window->SG_EDE->Model(); }
  std::string Cell(int row, int column) { return grid()->Text(row, column); }
  // Joins the cells from top to bottom with nothing between them, so five ticks read as YYYYY. An
  // empty cell leaves no trace: two units in a row of text may come from a column of five rows.
  std::string Column(int column) {
    std::string cells;
    for (int row = 0; row < grid()->rowCount(); ++row) cells += Cell(row, column);
    return cells;
  }
  // Clicks the tick box of a check-box cell where the style draws it.
  void ClickCheck(int row, int column) {
    ui::TableGrid* view = window->SG_EDE;
    // visualRect gives a position inside the viewport, so the cell has to be scrolled into sight
    // before it can be clicked.
    view->scrollTo(grid()->index(row, column));
    const QRect rect = view->visualRect(grid()->index(row, column));
    // The point aimed at is the middle of the drawn box: with a margin of 3 and an indicator 16
    // wide, it lies 11 pixels from the left edge of the cell. Asking the style for both keeps this
    // right under other styles.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + margin + width / 2, rect.center().y()));
  }
  void DoubleClickHeader(int column) {
    QHeaderView* header = window->SG_EDE->horizontalHeader();
    // sectionViewportPosition allows for sideways scrolling, so the point is the middle of the
    // header section as it is shown. The event goes to the viewport, where a QHeaderView takes its
    // mouse events.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  std::unique_ptr<TFImportEDEFile> window;
};

TEST_F(ImportWindow, ListsTheUsableObjectsWithTheirFirstChoices) {
  // A fixed screen area makes the width expected below independent of the screen of the machine
  // that runs the test.
  ui::SetScreenAreaStandIn(QRect(0, 0, 1920, 1040));
  Show();
  EXPECT_EQ(window->windowTitle(), "Import BACnet EDE File");
  EXPECT_EQ(window->SG_EDE->CornerText(), "N");
  EXPECT_EQ(grid()->headerData(kReadSwap, Qt::Horizontal, Qt::DisplayRole).toString(), "Read Swap");
  EXPECT_EQ(grid()->headerData(kCommandable, Qt::Horizontal, Qt::DisplayRole).toString(), "Commandable");
  // Every column, the device and unit columns included, is seen without scrolling sideways.
  EXPECT_EQ(window->width(), 1060);
  EXPECT_FALSE(window->SG_EDE->horizontalScrollBar()->isVisible());

  ASSERT_EQ(grid()->rowCount(), 5);
  EXPECT_EQ(Column(kName), "AI_1ValveFan_StatusFan_EnableMode");
  EXPECT_EQ(Column(kImport), "YYYYY");
  EXPECT_EQ(Column(kRead), "YYYYY");
  // Write starts ticked only for the commandable objects, Valve and Mode, in rows 1 and 4.
  EXPECT_EQ(Column(kWrite), "NYNNY");
  EXPECT_EQ(Column(kCommandable), "NYNNY");
  EXPECT_EQ(Column(kReadSwap) + Column(kWriteSwap), "NNNNNNNNNN");
  EXPECT_EQ(Cell(0, kType), "0");
  EXPECT_EQ(Cell(0, kInstance), "1");
  EXPECT_EQ(Cell(0, kDescription), "Room");
  EXPECT_EQ(Cell(0, kDevice), "4001");
  EXPECT_EQ(Column(kUnit), "62 (degrees-Celsius)98 (percent)");
  EXPECT_EQ(grid()->headerData(kUnit, Qt::Horizontal, Qt::DisplayRole).toString(), "Unit");
  EXPECT_FALSE(window->CB_Device->isVisible()) << "one device: nothing to choose";
  EXPECT_FALSE(window->L_Device->isVisible());
  // Commandable is a fact taken from the file and not a choice, so its cell must not accept a
  // tick.
  EXPECT_EQ(grid()->flags(grid()->index(0, kCommandable)) & Qt::ItemIsUserCheckable, Qt::ItemFlags());
  EXPECT_FALSE(window->Melcohit);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ImportWindow, AFileOfTwoDevicesListsAndImportsTheObjectsOfTheDeviceChosen) {
  window->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv";
  Show();
  ASSERT_TRUE(window->CB_Device->isVisible());
  EXPECT_EQ(window->L_Device->text(), "Device:");
  ASSERT_EQ(window->CB_Device->count(), 2);
  // Each count of 3 is made of two objects of the device itself and Outdoor, which is counted
  // under both devices.
  EXPECT_EQ(window->CB_Device->currentText(), "10 – Boiler (3 objects)");
  EXPECT_EQ(window->CB_Device->itemText(1), "12 – Pumps (3 objects)");
  EXPECT_GE(window->CB_Device->width(), window->fontMetrics().horizontalAdvance(window->CB_Device->itemText(1)));
  EXPECT_EQ(Column(kName), "Flow_TempBurnerOutdoor") << "an object of no readable device goes with each";
  // Two cells of "10" joined; the cell of Outdoor is empty.
  EXPECT_EQ(Column(kDevice), "1010");

  window->CB_Device->setFocus();
  QTest::keyClick(window->CB_Device, Qt::Key_Down);
  EXPECT_EQ(window->CB_Device->currentText(), "12 – Pumps (3 objects)");
  EXPECT_EQ(Column(kName), "Pump_RunPump_PowerOutdoor");
  EXPECT_EQ(Column(kWrite), "NYN");

  QTest::keyClicks(window->E_Address, "10.0.0.12");
  Click(window->Btn_OK);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // After OK the list holds the objects of the chosen device only, not those of the whole file.
  ASSERT_EQ(window->List_EDE_Var.size(), 3u);
  EXPECT_EQ(window->List_EDE_Var[1].object_name, "Pump_Power");
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ImportWindow, AnInstanceOutsideTheDeviceRangeIsNoDeviceToChoose) {
  window->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/no_device_instances.csv";
  Show();
  ASSERT_EQ(window->CB_Device->count(), 2);
  EXPECT_EQ(window->CB_Device->itemText(1), "12 – Pumps (3 objects)") << "its own object and the two of no device";
  EXPECT_EQ(Column(kName), "Flow_TempAny_TempOdd_Temp") << "the wildcard and a negative instance go with each";
  // Three rows are listed, but only Flow_Temp has a device number to show.
  EXPECT_EQ(Column(kDevice), "10");
}

TEST_F(ImportWindow, ADeviceShownAgainKeepsTheTicksItWasLeftWith) {
  window->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv";
  Show();
  ClickCheck(0, kImport);
  ASSERT_EQ(Column(kImport), "NYY");

  window->CB_Device->setFocus();
  QTest::keyClick(window->CB_Device, Qt::Key_Down);
  EXPECT_EQ(Column(kImport), "YYY") << "the other device starts from its first choices";
  // This changes another flag in another row than the first device had changed, so the ticks of
  // the two devices cannot be mistaken for each other.
  ClickCheck(1, kRead);
  QTest::keyClick(window->CB_Device, Qt::Key_Up);
  EXPECT_EQ(Column(kName), "Flow_TempBurnerOutdoor");
  EXPECT_EQ(Column(kImport), "NYY");
  QTest::keyClick(window->CB_Device, Qt::Key_Down);
  EXPECT_EQ(Column(kRead), "YNY");

  // A new showing reads the file afresh.
  window->hide();
  Show();
  EXPECT_EQ(Column(kImport), "YYY");
  // The second device is checked too, as ticks remembered from the showing before could otherwise
  // come back when it is chosen.
  QTest::keyClick(window->CB_Device, Qt::Key_Down);
  EXPECT_EQ(Column(kRead), "YYY");
}

TEST_F(ImportWindow, WriteTickOfAnObjectOnlyReadIsRefused) {
  Show();
  ClickCheck(kFanStatus, kWrite);
  EXPECT_EQ(messages, QStringList{"Error line 3!! The Variable is only in read"});
  EXPECT_EQ(kinds.front(), ui::MessageKind::Error);
  // The refusal must hold on both sides: the cell goes on showing N and the object behind it stays
  // unchanged.
  EXPECT_EQ(Cell(kFanStatus, kWrite), "N");
  EXPECT_FALSE(window->List_EDE_Var[kFanStatus].write);

  ClickCheck(kMode, kWrite);  // commandable: clearing and ticking again are both taken
  EXPECT_FALSE(window->List_EDE_Var[kMode].write);
  ClickCheck(kMode, kWrite);
  EXPECT_TRUE(window->List_EDE_Var[kMode].write);
  ClickCheck(0, kImport);
  EXPECT_FALSE(window->List_EDE_Var[0].import);
  // Still the one refusal from above; the accepted clicks raised no message.
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(ImportWindow, SwapHeaderDoubleClickFollowsTheFirstRow) {
  Show();
  // The first row is clear at the start, so the whole column is set.
  DoubleClickHeader(kReadSwap);
  EXPECT_EQ(Column(kReadSwap), "YYYYY");
  EXPECT_TRUE(window->List_EDE_Var[3].Swap_Read);
  EXPECT_EQ(Column(kWriteSwap), "NNNNN");

  ClickCheck(0, kReadSwap);  // first row cleared: the next double click sets every row
  DoubleClickHeader(kReadSwap);
  EXPECT_EQ(Column(kReadSwap), "YYYYY");
  DoubleClickHeader(kReadSwap);
  EXPECT_EQ(Column(kReadSwap), "NNNNN");
  // Name is not a swap column, so a double click on its header must leave both swap columns alone.
  DoubleClickHeader(kName);
  EXPECT_EQ(Column(kReadSwap) + Column(kWriteSwap), "NNNNNNNNNN");
}

TEST_F(ImportWindow, SelectAllAndUnselectAllSetEveryImportTick) {
  Show();
  Click(window->Btn_Unselect_All);
  EXPECT_EQ(Column(kImport), "NNNNN");
  // The object is checked besides the cells, so a change that reached only the display would fail.
  EXPECT_FALSE(window->List_EDE_Var[4].import);
  Click(window->Btn_Select_All);
  EXPECT_EQ(Column(kImport), "YYYYY");
  EXPECT_TRUE(window->List_EDE_Var[4].import);
}

TEST_F(ImportWindow, OkChecksTheDeviceAddressForTheBACnetType) {
  struct Case {
    int type;
    const char* address;
    const char* message;  // nullptr: accepted
  };
  // Type 0 expects four address parts: 300 is too large for one, and 10.0.0 lacks the fourth. Type
  // 1 takes numbers up to 254, tried at 254 and 255 on either side of the limit. Type 2 accepts
  // the text as it is.
  const Case cases[] = {
      {0, "10.0.0.300", "Error!! IP Address is not correct"},
      {0, "10.0.0", "Error!! IP Address is not correct"},
      {0, "10.0.0.5", nullptr},
      {1, "255", "Error!! Slave ID must be between 0 and 254"},
      {1, "254", nullptr},
      {2, "anything", nullptr},
  };
  for (const Case& c : cases) {
    messages.clear();
    window->App_BACnet_Type = c.type;
    Show();
    window->E_Address->setText(QString::fromLatin1(c.address));
    Click(window->Btn_OK);
    if (c.message) {
      EXPECT_EQ(messages, QStringList{c.message}) << c.address;
      EXPECT_TRUE(window->isVisible()) << c.address;
      // A refused OK leaves the window open, so it is hidden here to let the next case begin with
      // a new showing.
      window->hide();
    } else {
      EXPECT_TRUE(messages.isEmpty()) << c.address;
      EXPECT_EQ(window->result(), QDialog::Accepted) << c.address;
      EXPECT_FALSE(window->isVisible()) << c.address;
    }
  }
}

TEST_F(ImportWindow, EveryShowingRereadsTheFileAndKeepsAddressAndIntegrity) {
  Show();
  Click(window->Btn_Unselect_All);
  // OK would refuse this as an IP address, but Cancel keeps it for the next showing all the same.
  window->E_Address->setText(QStringLiteral("7"));
  window->CB_Registers_Integrity->setChecked(true);
  Click(window->Btn_Cancel);
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(window->List_EDE_Var[0].import) << "the objects stay readable after closing";

  // The ticks belong to the file and start again, while the address and the integrity box belong
  // to the window and outlast even Cancel.
  Show();
  EXPECT_EQ(Column(kImport), "YYYYY");
  EXPECT_EQ(window->DeviceAddress(), "7");
  EXPECT_TRUE(window->RegistersIntegrity());
}

TEST_F(ImportWindow, AFileThatCannotBeReadIsReportedAndListsNothing) {
  window->EDE_File = app.path() + "/missing.csv";
  Show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("missing.csv")) << messages[0].toStdString();
  // An empty list is still drawn as one blank row, which has no object behind it.
  EXPECT_EQ(grid()->rowCount(), 1);
  EXPECT_TRUE(window->List_EDE_Var.empty());
  // A click on the blank row must neither show a tick nor reach for an object in the empty list.
  ClickCheck(0, kImport);
  EXPECT_EQ(Cell(0, kImport), "");
}

TEST_F(ImportWindow, AFileLargerThanTheCapIsRefusedWithTheCommandLinesMessage) {
  window->EDE_File = app.path() + "/large.csv";
  test::WriteFile(window->EDE_File, "");
  // Changing the size avoids writing the contents out. One byte more than the cap is the first
  // size to be refused.
  std::filesystem::resize_file(window->EDE_File, kLargestEdeFile + 1);
  Show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds.back(), ui::MessageKind::Error);
  EXPECT_EQ(messages[0].toStdString(),
            "Cannot list " + window->EDE_File + ": it holds more than the 64 MB an EDE file may hold.");
  EXPECT_TRUE(window->List_EDE_Var.empty());
}

TEST_F(ImportWindow, AFileThatListsNoObjectSaysSo) {
  const char* contents[] = {
      "Name,Address\nPump,1\n",  // not an EDE file at all
      "PROJECT_NAME;Plant\nV;1\nT;1\nAUTHOR_OF_LAST_CHANGE;x\nL;2\n\n#mandatory;mandatory\n# keyname;columns\n"
      "DEV;10;Controller;8;10;The device itself;\n",  // only the device object, which is never listed
  };
  window->EDE_File = app.path() + "/empty.csv";
  for (const char* content : contents) {
    messages.clear();
    test::WriteFile(window->EDE_File, content);
    Show();
    EXPECT_TRUE(window->List_EDE_Var.empty());
    ASSERT_EQ(messages.size(), 1) << content;
    EXPECT_EQ(kinds.back(), ui::MessageKind::Warning);
    EXPECT_EQ(
        messages[0].toStdString(),
        window->EDE_File + " lists no object that the converter can read or write. Nothing can be imported from it.");
    // The next Show has to be a new showing, since that is what reads the rewritten file.
    window->hide();
  }
}

TEST_F(ImportWindow, AMelcohitFileWithShortLinesIsReadAndTheLinesNamed) {
  window->EDE_File = app.path() + "/melcohit.csv";
  test::WriteFile(window->EDE_File,
                  "PROJECT_NAME;Plant\nV;1\nT;1\nAUTHOR_OF_LAST_CHANGE;Melcohit\nL;2\n\n"
                  "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n# keyname;columns\n"
                  "K1;1;AI_1;0;1;Room;0;x;-10;10;N;0;0;2;0;N;N;N;1000;1000;Y;N;8;3;\n"
                  "K2;1;AI_2;0;2;Hall;0;x;-10;10;N;\n");
  Show();
  EXPECT_TRUE(window->Melcohit);
  // The short line is reported, but its object is still listed.
  ASSERT_EQ(grid()->rowCount(), 2);
  EXPECT_EQ(Cell(0, kReadSwap), "Y");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Warning);
  EXPECT_TRUE(messages[0].contains(": 10.")) << messages[0].toStdString();
}

TEST_F(ImportWindow, AFileWithNothingToImportGetsItsMessageAndNoWindow) {
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    ui::MessageKind kind;
  };
  const Case cases[] = {
      {"no file", nullptr, ui::MessageKind::Error},
      {"no object", "Name,Address\nPump,1\n", ui::MessageKind::Warning},
  };
  for (const Case& c : cases) {
    messages.clear();
    kinds.clear();
    window->EDE_File = app.path() + "/nothing.csv";
    if (c.content) test::WriteFile(window->EDE_File, c.content);
    bool shown = false;
    QTimer closer;  // a window that shows after all is seen, and closed so that the test goes on
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      shown = window->isVisible();
      window->done(QDialog::Accepted);
    });
    // exec runs an event loop of its own and would wait for ever if the window opened. The timer
    // fires only once such a loop runs; it then notes what is visible and closes with Accepted,
    // which differs from the expected result. If exec returns at once, the timer ends with this
    // case without firing.
    closer.start(0);
    EXPECT_EQ(window->exec(), QDialog::Rejected) << c.what;
    EXPECT_FALSE(shown) << c.what;
    EXPECT_EQ(window->result(), QDialog::Rejected) << c.what;
    ASSERT_EQ(messages.size(), 1) << c.what;
    EXPECT_TRUE(messages[0].contains("nothing.csv")) << messages[0].toStdString();
    EXPECT_EQ(kinds[0], c.kind) << c.what;
  }
}

TEST_F(ImportWindow, EscapeAsksBeforeAChangedChoiceIsDropped) {
  const std::string plant = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
  const std::string twoDevices = std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv";
  // Space changes the tick of the current cell, so the cell is made current first. This reaches
  // the ticks by keyboard alone.
  const auto space = [this](int row, int column) {
    window->SG_EDE->setFocus();
    window->SG_EDE->setCurrentIndex(grid()->index(row, column));
    QTest::keyClick(window->SG_EDE, Qt::Key_Space);
  };
  const auto nextDevice = [this] {
    window->CB_Device->setFocus();
    QTest::keyClick(window->CB_Device, Qt::Key_Down);
  };
  struct Case {
    const char* what;
    // Refers to one of the two strings above, which therefore have to live as long as the cases.
    const std::string& file;
    // Runs after Show, so it works on ticks just read from the file.
    std::function<void()> change;
    bool asks;
  };
  const Case cases[] = {
      {"nothing", plant, [] {}, false},
      {"an Import unticked", plant, [&] { space(0, kImport); }, true},
      {"a Write cleared", plant, [&] { space(kMode, kWrite); }, true},
      {"a swap ticked", plant, [&] { ClickCheck(1, kWriteSwap); }, true},
      {"a swap column set", plant, [&] { DoubleClickHeader(kReadSwap); }, true},
      {"unticked and ticked again", plant,
       [&] {
         // This ends with the ticks as they were first shown, so no question is expected: what
         // counts is a difference from the first choices, not that something was touched.
         space(0, kImport);
         QTest::keyClick(window->SG_EDE, Qt::Key_Space);
       },
       false},
      {"Unselect All", plant, [&] { Click(window->Btn_Unselect_All); }, true},
      {"an address typed", plant, [&] { QTest::keyClicks(window->E_Address, "10.0"); }, true},
      {"Modbus Registers Integrity ticked", plant,
       [&] { QTest::mouseClick(window->CB_Registers_Integrity, Qt::LeftButton); }, true},
      {"another device chosen", twoDevices, nextDevice, false},
      {"ticks left on the device before", twoDevices,
       [&] {
         // The changed tick belongs to the device that is no longer in view when Escape is
         // pressed, and it must count all the same.
         space(0, kImport);
         nextDevice();
       },
       true},
  };
  const QString question = QString::fromStdString(texts[Msg::EdeUnsavedChoices]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window->EDE_File = c.file;
    // The address and the integrity box outlast a showing, so they are reset here to keep one case
    // from affecting the next.
    window->E_Address->clear();
    window->CB_Registers_Integrity->setChecked(false);
    Show();
    c.change();
    // Cleared after the change, so that only what Escape itself brings up is compared.
    messages.clear();
    answerYes = false;
    // Escape goes to the widget that has the focus, as it would from a keyboard, so the grid or
    // the device box receives it first. The window is the target only if nothing has the focus.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Escape);
    if (c.asks) {
      EXPECT_EQ(messages, QStringList{question});
      ASSERT_TRUE(window->isVisible()) << "No keeps the window and its choices";
      answerYes = true;
      window->close();  // the title bar's close button
      // Closing by the title bar asks the same question again, which makes two in all, and this
      // time Yes lets the window close.
      EXPECT_EQ(messages, (QStringList{question, question}));
    } else {
      EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
  }
}

TEST_F(ImportWindow, EnterInTheGridIsOk) {
  Show();
  ui::TableGrid* view = window->SG_EDE;
  view->setFocus();
  view->setCurrentIndex(grid()->index(0, kImport));
  // Unticks the first object, so that the end of the test can tell whether a choice made in the
  // grid survives OK.
  QTest::keyClick(view, Qt::Key_Space);
  // Return must act as OK here although the grid has the focus.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(messages, QStringList{"Error!! IP Address is not correct"}) << "OK checks the address first";
  ASSERT_TRUE(window->isVisible());

  window->E_Address->setText(QStringLiteral("10.0.0.5"));
  view->setFocus();
  // Qt reports the Enter key of the keypad as Key_Enter and the main one as Key_Return, so each of
  // them is tried once.
  QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->List_EDE_Var[0].import) << "the choice made in the grid is imported";
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(ImportWindow, ShrinksToANarrowScreenAndScrollsItsColumns) {
  struct Case {
    QRect area;  // the screen's free area
    bool scrolls;
  };
  // The columns need a width of 1060: a screen 1024 wide is too narrow and makes them scroll,
  // while 1280 leaves room for all of them.
  for (const Case& c : {Case{QRect(0, 0, 1024, 728), true}, Case{QRect(0, 0, 1280, 760), false}}) {
    ui::SetScreenAreaStandIn(c.area);
    // Asks for the full width again, so that the second case does not start with the window shrunk
    // by the first.
    window->resize(1060, window->height());
    Show();
    // The frame counts as well: the window and its borders together have to fit into the free
    // area.
    EXPECT_LE(window->width() + ui::FrameSize(window.get()).width(), c.area.width()) << c.area.width();
    EXPECT_EQ(window->width() == 1060, !c.scrolls) << "as wide as its columns where the screen has room";
    EXPECT_EQ(window->SG_EDE->horizontalScrollBar()->isVisible(), c.scrolls) << c.area.width();
    // The corner of the button is mapped into window coordinates to check that Cancel lies wholly
    // inside the window, the shrunk one included.
    EXPECT_TRUE(
        window->rect().contains(QRect(window->Btn_Cancel->mapTo(window.get(), QPoint()), window->Btn_Cancel->size())));
    window->hide();
  }
}

}  // namespace
}  // namespace rudoridavu
