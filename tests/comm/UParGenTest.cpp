/*
 * Operates the communication settings window with clicks and keys and checks its fields, its
 * layout in pixels, the messages shown and the ParGen.xml left on disk. The fixture provides a
 * configuration without that file; a test writes the file it needs before showing the window,
 * because showing is what loads the values. Messages are collected in messages and kinds, and
 * answerYes decides the answer to a question. Is_Change, set by edits, decides whether leaving
 * asks first, while OK checks the values, writes the file and closes.
 */
#include <sys/stat.h>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include "comm/CommValidation.h"
#include "comm/ParGenFile.h"
#include "comm/UParGen.h"
#include "platform/Folders.h"
#include "support/XmlCases.h"
#include "ui/UiStyle.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

// A 1920 x 1080 screen less its task bar: room for every layout of the window.
constexpr int kLargeScreenHeight = 1040;
// A 1024 x 768 screen less its task bar.
constexpr int kSmallScreenHeight = 728;

class ParGenWindow : public test::WindowTest {
 protected:
  ParGenWindow() {
    EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created);
    // The tests start without a file, whatever the new configuration contains. Removing a file
    // that does not exist is not an error here.
    std::filesystem::remove(workspace.ParGenPath());
    window = std::make_unique<TFParGen>(workspace, texts);
    // Given explicitly, so that the layout does not depend on the screen of the machine that runs
    // the tests.
    window->SetAvailableScreenHeight(kLargeScreenHeight);
  }
  ~ParGenWindow() override { window->hide(); }

  // Looks a control up by object name and class, so one of another class under the same name is
  // not found. The name goes into the failure message.
  template <typename T>
  T* child(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
  QGroupBox* box(const char* name) { return child<QGroupBox>(name); }
  void Click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

  // Call this before the window is shown, or the window still has the values loaded earlier. The
  // assertion leaves only this helper, not the test that called it.
  void WriteFile(const CommunicationParameters& parameters) {
    std::string error;
    ASSERT_TRUE(WriteParGen(workspace.ParGenPath(), parameters, error)) << error;
  }
  std::string FileText() { return test::ReadFile(workspace.ParGenPath()); }
  // setCurrentIndex sends its change signal when called from code too, so the window reacts as it
  // does to a choice by the user.
  void SelectType(int index) { child<QComboBox>("CB_BACnet_Type")->setCurrentIndex(index); }
  // Shown and active, as a user sees it: focus moves send their events.
  void ShowActive() {
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Whether the whole control can be seen in the scrolled part of the window.
  bool InView(QWidget* control) {
    // The control's rectangle is moved into the coordinates of the viewport, which must be one of
    // its ancestors for mapTo. A control cut off at an edge counts as out of view.
    QWidget* viewport = child<QScrollArea>("SB_GroupBoxs")->viewport();
    return viewport->rect().contains(QRect(control->mapTo(viewport, QPoint(0, 0)), control->size()));
  }

  // The window is given the workspace and texts of the base class. As a member of the derived
  // class it is destroyed before them.
  std::unique_ptr<TFParGen> window;
};

TEST_F(ParGenWindow, HasEveryControlNamedAndBoundToItsSetting) {
  const char* names[] = {"GB_BACnet_Type", "GB_BACnet", "GB_BACnet_Serial", "GB_Modbus_TCP_Slave"};
  for (const char* name : names) box(name);
  const auto& settings = CommSettings();
  for (int s = 0; s < kCommSettingCount; ++s) {
    QWidget* control = window->Control(CommSetting(s));
    ASSERT_NE(control, nullptr) << settings[s].element;
    // Searching for the control's own name must lead back to the same control, so no widget found
    // earlier has that name.
    EXPECT_EQ(window->findChild<QWidget*>(control->objectName()), control) << settings[s].element;
  }
  EXPECT_EQ(window->Control(BACnet_Master_IP3)->objectName(), "E_IP3");
  EXPECT_EQ(window->Control(BACnet_Master_Ser_Dev_Instance)->objectName(), "E_BACnetSer_Dev_Ide");
  EXPECT_EQ(window->Control(Modbus_TCP_Slave_EN_GAT)->objectName(), "CB_Ms_EN_GAT");
  EXPECT_EQ(window->Control(Modbus_TCP_Slave_Port)->objectName(), "E_Port_Modbus_TCP_Slave");
  EXPECT_EQ(child<QComboBox>("CB_BACnet_Ser_Baud")->count(), 9);
  EXPECT_EQ(child<QComboBox>("CB_BACnet_Ser_Parity")->itemText(2), "EVEN");
  EXPECT_EQ(child<QLabel>("L_SW_Code")->text(), "CV40521");
}

TEST_F(ParGenWindow, ShowsTheDefaultsWithoutAFileAndCancelClosesWithoutAQuestion) {
  window->show();
  EXPECT_EQ(window->Fields(), CommunicationParameters::Defaults());
  EXPECT_EQ(child<QComboBox>("CB_BACnet_Type")->currentIndex(), 0);
  EXPECT_EQ(window->windowTitle(), "Set Communication");
  EXPECT_FALSE(window->Is_Change);
  Click("Btn_Cancel");
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
  // Leaving with untouched defaults must not create the file either.
  EXPECT_FALSE(FileExists(workspace.ParGenPath()));
}

TEST_F(ParGenWindow, ShowsTheFileAsStored) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  parameters[BACnet_Master_IP4] = "77";
  // The baud rate is stored as its position in the list, not as the rate: "3" is shown as 9600.
  parameters[BACnet_Master_Ser_Baud] = "3";
  parameters[Modbus_TCP_Slave_EN_GAT] = "1";
  WriteFile(parameters);
  window->show();
  EXPECT_EQ(edit("E_IP4")->text(), "77");
  EXPECT_EQ(child<QComboBox>("CB_BACnet_Ser_Baud")->currentText(), "9600");
  EXPECT_TRUE(child<QCheckBox>("CB_Ms_EN_GAT")->isChecked());
  EXPECT_EQ(window->Fields(), parameters);
}

TEST_F(ParGenWindow, CancelAfterAnEditAsksAndLeavesTheFile) {
  WriteFile(CommunicationParameters::Defaults());
  const std::string before = FileText();
  window->show();
  QTest::keyClicks(edit("E_PORT"), "1");
  QTest::keyClick(edit("E_PORT"), Qt::Key_Backspace);
  EXPECT_TRUE(window->Is_Change) << "typing and deleting still counts";

  // No keeps the window open, and Yes closes it; neither touches the file. The messages are not
  // cleared in between, hence two at the end.
  answerYes = false;
  Click("Btn_Cancel");
  EXPECT_EQ(messages, QStringList{"Do you want to exit without saving changes?"});
  EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
  EXPECT_TRUE(window->isVisible());

  answerYes = true;
  Click("Btn_Cancel");
  EXPECT_EQ(messages.size(), 2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(FileText(), before);
}

TEST_F(ParGenWindow, OkWithAnInvalidValueShowsTheCheckAndWritesNothing) {
  WriteFile(CommunicationParameters::Defaults());
  const std::string before = FileText();
  window->show();
  edit("E_PORT")->setText("10000");
  CommunicationParameters expected = CommunicationParameters::Defaults();
  expected[BACnet_Master_Port] = "10000";
  // The expected message is worked out with the same check on the same values, so the test holds
  // that the window shows exactly that text, whatever its wording.
  const auto fault = Controllo_Dati(expected, texts);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->slot, 437);

  Click("Btn_OK");
  EXPECT_EQ(messages, QStringList{ui::Q(fault->text)});
  EXPECT_EQ(kinds.back(), ui::MessageKind::Error);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(edit("E_PORT")->text(), "10000");
  EXPECT_EQ(FileText(), before);
}

TEST_F(ParGenWindow, OkWithValidValuesWritesTheFileAndAccepts) {
  window->show();
  // Cleared first, since typed keys would be added to the 502 already in the field.
  edit("E_Port_Modbus_TCP_Slave")->clear();
  QTest::keyClicks(edit("E_Port_Modbus_TCP_Slave"), "503");
  QTest::mouseClick(child<QCheckBox>("CB_EN_GAT"), Qt::LeftButton);
  Click("Btn_OK");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);

  CommunicationParameters expected = CommunicationParameters::Defaults();
  expected[Modbus_TCP_Slave_Port] = "503";
  // The click turns the box over from its default, so the expected value is the opposite of
  // whatever the default is.
  expected[BACnet_Master_EN_GAT] = expected[BACnet_Master_EN_GAT] == "1" ? "0" : "1";
  const ParGenRead read = ReadParGen(workspace.ParGenPath());
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.parameters, expected);
}

TEST_F(ParGenWindow, DeviceNamesAreTypedInLowerCaseUpToFifteenCharacters) {
  window->show();
  QLineEdit* name = edit("E_BACnet_Name_Station");
  name->clear();
  // Of the 21 characters typed, the first 15 are taken and the rest dropped. Hyphens can be typed
  // here, although the check run by OK refuses a name that has one.
  QTest::keyClicks(name, "Plant-Room-Controller");
  EXPECT_EQ(name->text(), "plant-room-cont");
  QLineEdit* serialName = edit("E_BACnet_Ser_Name_Station");
  serialName->clear();
  QTest::keyClicks(serialName, "AHU");
  EXPECT_EQ(serialName->text(), "ahu");
}

TEST_F(ParGenWindow, APastedDeviceNameIsCutToFifteenCharactersWhereItWentIn) {
  struct PasteCase {
    const char* before;
    int cursor;
    const char* pasted;
    const char* after;
  };
  // What was in the field is kept, and the pasted text is cut to the room left. With "ahu" and the
  // cursor at 1 there is room for 15 - 3 = 12 characters: "0123456789ab" goes in behind the a, and
  // "hu" follows. A field that already has 15 takes nothing.
  const PasteCase cases[] = {
      {"", 0, "Boiler-House-North-Wing", "boiler-house-no"},
      {"ahu", 3, "-Second-Floor-East", "ahu-second-floo"},
      {"ahu", 1, "0123456789ABCDEF", "a0123456789abhu"},
      {"ahu-second-floo", 3, "x", "ahu-second-floo"},
  };
  window->show();
  QLineEdit* name = edit("E_BACnet_Name_Station");
  for (const PasteCase& c : cases) {
    name->setText(c.before);
    name->setCursorPosition(c.cursor);
    QGuiApplication::clipboard()->setText(c.pasted);
    // Sent as a key so that the field's own paste is used; setText would not pass through it.
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), c.after) << c.before << " + " << c.pasted;
  }
}

TEST_F(ParGenWindow, ALongerLoadedDeviceNameIsShownWholeAndCanBeShortened) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  // These 20 letters exceed the limit of 15, which holds for input and not for loading. One
  // Backspace leaves 19, still too many, so the x typed after it is not taken.
  parameters[BACnet_Master_IP_Device_Name] = "abcdefghijklmnopqrst";
  WriteFile(parameters);
  window->show();
  QLineEdit* name = edit("E_BACnet_Name_Station");
  EXPECT_EQ(name->text(), "abcdefghijklmnopqrst");
  name->end(false);
  QTest::keyClick(name, Qt::Key_Backspace);
  EXPECT_EQ(name->text(), "abcdefghijklmnopqrs");
  QTest::keyClicks(name, "x");
  EXPECT_EQ(name->text(), "abcdefghijklmnopqrs");
}

TEST_F(ParGenWindow, LaysOutTheBACnetIpBoxes) {
  window->show();
  // The boxes are stacked with a gap of 6 pixels: 70 + 57 + 6 = 133, then 133 + 380 + 6 = 519. The
  // last box ends at 519 + 224 = 743; the buttons start 13 pixels below, and the window ends 54
  // below.
  EXPECT_EQ(box("GB_BACnet_Type")->geometry(), QRect(8, 70, 296, 57));
  EXPECT_FALSE(box("GB_BACnet_Serial")->isVisible());
  EXPECT_EQ(box("GB_BACnet")->geometry(), QRect(8, 133, 296, 380));
  EXPECT_EQ(box("GB_BACnet")->title(), " BACnet ");
  EXPECT_EQ(box("GB_Modbus_TCP_Slave")->geometry(), QRect(8, 519, 296, 224));
  EXPECT_EQ(child<QPushButton>("Btn_OK")->y(), 743 + 13);
  EXPECT_EQ(window->size(), QSize(312, 743 + 54));
  EXPECT_EQ(child<QLabel>("L_BACnet_Send_IAm")->y(), 347);
  EXPECT_EQ(edit("E_BACnet_Send_IAm")->y(), 344);
}

TEST_F(ParGenWindow, SwitchingToMsTpShowsTheSerialBoxAndTheEthernetUpdateBox) {
  window->show();
  SelectType(BACnetMSTP);
  EXPECT_TRUE(window->Is_Change);
  EXPECT_TRUE(box("GB_BACnet_Serial")->isVisible());
  // The same stacking with the serial box in between: 133 + 283 + 6 = 422 for the box below, and
  // 422 + 190 + 6 = 618 for the Modbus box.
  EXPECT_EQ(box("GB_BACnet_Serial")->geometry(), QRect(8, 133, 296, 283));
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. The box
  // then ends 15 pixels below its last field.
  EXPECT_EQ(edit("E_BACnetSer_Dev_Ide")->geometry().bottom() + 1 + 15, 283);
  EXPECT_EQ(box("GB_BACnet")->geometry(), QRect(8, 422, 296, 190));
  // This is the same box as for BACnet/IP under another title, reduced to the address and gateway
  // part, which is why E_GAT4 must still be visible.
  EXPECT_EQ(box("GB_BACnet")->title(), " Ethernet Update ");
  for (const char* hidden : {"E_PORT", "E_BACnet_Name_Station", "E_BACnet_Dev_Ide"}) {
    EXPECT_FALSE(edit(hidden)->isVisible()) << hidden;
  }
  EXPECT_TRUE(edit("E_GAT4")->isVisible());
  EXPECT_EQ(box("GB_Modbus_TCP_Slave")->y(), 618);
  EXPECT_EQ(window->height(), 618 + 224 + 54);

  // Going back has to undo every change: title, size and each field that was hidden.
  SelectType(BACnetIP);
  EXPECT_FALSE(box("GB_BACnet_Serial")->isVisible());
  EXPECT_EQ(box("GB_BACnet")->title(), " BACnet ");
  EXPECT_EQ(box("GB_BACnet")->geometry(), QRect(8, 133, 296, 380));
  for (const char* shown : {"E_PORT", "E_BACnet_Name_Station", "E_BACnet_Dev_Ide", "E_BACnet_Send_IAm"}) {
    EXPECT_TRUE(edit(shown)->isVisible()) << shown;
  }
}

TEST_F(ParGenWindow, TheOtherTypesValuesAreKeptAndSaved) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  parameters[BACnet_Master_Type] = "1";
  WriteFile(parameters);
  window->show();
  EXPECT_TRUE(box("GB_BACnet_Serial")->isVisible());
  // The address is typed into the serial box, which the next step hides. OK must collect the
  // hidden fields as well, so that changing the type does not lose the values of the other one.
  edit("E_BACnet_Ser_ID")->setText("12");
  SelectType(BACnetIP);
  Click("Btn_OK");
  ASSERT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  const ParGenRead read = ReadParGen(workspace.ParGenPath());
  EXPECT_EQ(read.parameters[BACnet_Master_Type], "0");
  EXPECT_EQ(read.parameters[BACnet_Master_Ser_MAC_Address], "12");
}

TEST_F(ParGenWindow, CollapsingTheTypeBoxMovesTheBoxesUpAndLastsToTheNextShowing) {
  window->show();
  // The places are noted so that only differences are tested: the box shrinks from 57 to 26
  // pixels, and whatever lies below it moves up by 31.
  const int bacnetTop = box("GB_BACnet")->y();
  const int modbusTop = box("GB_Modbus_TCP_Slave")->y();
  const int height = window->height();
  auto* collapse = child<QToolButton>("Btn_Collapse_GB_BACnet_Type");
  auto* expand = child<QToolButton>("Btn_Expand_GB_BACnet_Type");
  EXPECT_EQ(collapse->toolTip(), "Collapse");
  EXPECT_EQ(expand->toolTip(), "Expand");
  QTest::mouseClick(collapse, Qt::LeftButton);

  EXPECT_FALSE(window->GB_BACnet_Type_Visible);
  EXPECT_EQ(box("GB_BACnet_Type")->height(), 26);
  EXPECT_FALSE(child<QComboBox>("CB_BACnet_Type")->isVisible());
  EXPECT_FALSE(collapse->isVisible());
  EXPECT_TRUE(expand->isVisible());
  EXPECT_EQ(box("GB_BACnet")->y(), bacnetTop - 31);
  EXPECT_EQ(box("GB_Modbus_TCP_Slave")->y(), modbusTop - 31);
  EXPECT_EQ(window->height(), height - 31);

  // Showing the window again reloads the values, but the collapsed state belongs to the window
  // object and must outlast that.
  window->hide();
  window->show();
  EXPECT_EQ(box("GB_BACnet_Type")->height(), 26);
  EXPECT_EQ(box("GB_BACnet")->y(), bacnetTop - 31);
  EXPECT_TRUE(expand->isVisible());

  QTest::mouseClick(expand, Qt::LeftButton);
  EXPECT_TRUE(window->GB_BACnet_Type_Visible);
  EXPECT_EQ(box("GB_BACnet")->y(), bacnetTop);
  EXPECT_TRUE(child<QComboBox>("CB_BACnet_Type")->isVisible());
}

TEST_F(ParGenWindow, CollapsingTheModbusBoxShrinksTheWindow) {
  window->show();
  const int height = window->height();
  QTest::mouseClick(child<QToolButton>("Btn_Collapse_GB_Modbus_TCP_Slave"), Qt::LeftButton);
  EXPECT_EQ(box("GB_Modbus_TCP_Slave")->height(), 26);
  // The box goes from 224 to 26 pixels, and the window loses those 198 pixels with it.
  EXPECT_EQ(window->height(), height - (224 - 26));
  EXPECT_FALSE(edit("E_Port_Modbus_TCP_Slave")->isVisible());
}

TEST_F(ParGenWindow, DotMovesToTheNextOctetField) {
  window->show();
  QLineEdit* first = edit("E_IP1");
  first->setFocus();
  first->clear();
  // The dot is not entered but moves the focus on. The chain also leads from the last address
  // field to the first mask field; the last gateway field has no next one, so there the dot is
  // dropped and the focus stays.
  QTest::keyClicks(first, "10.");
  EXPECT_EQ(first->text(), "10");
  EXPECT_EQ(window->focusWidget(), edit("E_IP2"));

  QLineEdit* lastIp = edit("E_Ms_IP4");
  lastIp->setFocus();
  QTest::keyClick(lastIp, '.');
  EXPECT_EQ(window->focusWidget(), edit("E_Ms_SM1"));

  QLineEdit* lastGateway = edit("E_GAT4");
  lastGateway->setFocus();
  const QString before = lastGateway->text();
  QTest::keyClick(lastGateway, '.');
  EXPECT_EQ(lastGateway->text(), before);
  EXPECT_EQ(window->focusWidget(), lastGateway);

  QLineEdit* port = edit("E_PORT");
  port->clear();
  QTest::keyClicks(port, "4.7");
  EXPECT_EQ(port->text(), "4.7") << "no other field filters characters";
}

TEST_F(ParGenWindow, AnUnreadableFileIsReportedAndOnlyReplacedWhenTheUserAgrees) {
  test::WriteFile(workspace.ParGenPath(), "<Par_Gen><BACnet_Master_Type>");
  window->show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Error);
  EXPECT_TRUE(messages[0].contains("ParGen.xml")) << messages[0].toStdString();
  // After a failed read the window is still usable and starts from the defaults.
  EXPECT_EQ(window->Fields(), CommunicationParameters::Defaults());

  // Writing now would destroy a file whose content was never shown, so OK asks first. The error
  // from loading is messages[0], which makes this question the second entry.
  answerYes = false;
  Click("Btn_OK");
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(kinds[1], ui::MessageKind::Question);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), "<Par_Gen><BACnet_Master_Type>");

  answerYes = true;
  Click("Btn_OK");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadParGen(workspace.ParGenPath()).load.state, FileState::Loaded);
}

TEST_F(ParGenWindow, AFolderOrALinkToNothingInTheFilesPlaceIsReportedWhenTheWindowOpens) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  };
  const std::string path = workspace.ParGenPath();
  // The folder's reason is put together with strerror, so it matches the system's own wording on
  // the machine at hand. The link's text names its target, which has to be missing.
  const Case cases[] = {
      {"folder", [&] { std::filesystem::create_directory(path); },
       "cannot read " + path + ": " + std::strerror(EISDIR)},
      {"link to nothing", [&] { std::filesystem::create_symlink("gone.xml", path); },
       "cannot open " + path + ": it is a link to gone.xml, which does not exist"},
  };
  for (const Case& c : cases) {
    // Removes the link itself and not its target, or the empty folder, so the path is free for the
    // next case.
    std::filesystem::remove(path);
    c.make();
    messages.clear();
    // Showing a window that is already visible does nothing, so it is hidden first to make it load
    // again.
    window->hide();
    window->show();
    EXPECT_EQ(messages, QStringList{ui::Q(c.reason)}) << c.what;
    EXPECT_EQ(window->Fields(), CommunicationParameters::Defaults()) << c.what;
  }
}

TEST_F(ParGenWindow, OkOnAReadOnlyFileShowsWhyAndLeavesTheFile) {
  WriteFile(CommunicationParameters::Defaults());
  // Reading is still permitted, so the window opens without a message and the refusal comes only
  // when OK tries to write.
  ASSERT_EQ(::chmod(workspace.ParGenPath().c_str(), 0444), 0);
  const std::string before = FileText();
  window->show();
  edit("E_PORT")->setText("47809");
  Click("Btn_OK");
  EXPECT_EQ(messages, QStringList{ui::Q(workspace.ParGenPath() + " is read-only")});
  // The window stays open, so the typed port is not lost when the write is refused.
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), before);
}

// ParGenWindow is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ParGenWindowMalformedFile : public ParGenWindow, public testing::WithParamInterface<test::MalformedXmlCase> {};

TEST_P(ParGenWindowMalformedFile, IsReportedWhereItFailsAndKeptUnlessTheUserAgrees) {
  test::WriteFile(workspace.ParGenPath(), GetParam().text);
  window->show();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Error);
  // The window shows the reader's text as it is, without the line end that the command line adds.
  EXPECT_EQ(messages[0].toStdString(), GetParam().Refusal(workspace.ParGenPath()));

  answerYes = false;
  Click("Btn_OK");
  EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
  EXPECT_EQ(FileText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Xml, ParGenWindowMalformedFile, testing::ValuesIn(test::MalformedXmlCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParGenWindow, SetLangTakesTheChangedTexts) {
  texts.Set(405, "Tipo");
  texts.Set(444, "Aggiornamento");
  texts.Set(445, "Chiudi");
  // Called before the window was ever shown, so putting new texts on the controls must not depend
  // on it being visible.
  window->Set_Lang();
  EXPECT_EQ(child<QLabel>("L_BACnet_Type")->text(), "Tipo");
  EXPECT_EQ(child<QToolButton>("Btn_Collapse_GB_BACnet")->toolTip(), "Chiudi");
  window->show();
  // The text of slot 444 is the title of the box with MS/TP only, so the type has to be switched
  // to see it.
  SelectType(BACnetMSTP);
  EXPECT_EQ(box("GB_BACnet")->title(), "Aggiornamento");
}

TEST_F(ParGenWindow, LeavingWithoutOkAsksExactlyWhenSomethingWasEditedAndNeverWrites) {
  // Five ways out, each tried edited and unedited and with both answers, make 20 runs. The native
  // window behind windowHandle() exists only once the window has been shown, which is why each way
  // is a function called later.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Cancel", [this] { Click("Btn_Cancel"); }},
      {"Space on Cancel", [this] { QTest::keyClick(window->Btn_Cancel, Qt::Key_Space); }},
      {"Escape", [this] { QTest::keyClick(edit("E_PORT"), Qt::Key_Escape); }},
      {"close()", [this] { window->close(); }},
      {"the title bar's close button", [this] { window->windowHandle()->close(); }},
  };
  WriteFile(CommunicationParameters::Defaults());
  const std::string before = FileText();
  for (const auto& [way, leave] : ways) {
    for (const bool edited : {false, true}) {
      for (const bool yes : {false, true}) {
        SCOPED_TRACE(testing::Message() << way << (edited ? ", edited" : ", unchanged") << ", answer "
                                        << (yes ? "Yes" : "No"));
        messages.clear();
        kinds.clear();
        // Loads the file again, so an edit left by the run before is gone and Is_Change starts out
        // false.
        ShowActive();
        edit("E_PORT")->setFocus();
        if (edited) QTest::keyClicks(edit("E_PORT"), "1");
        const QString typed = edit("E_PORT")->text();
        window->setResult(-1);  // so that the result read below is this leave's
        answerYes = yes;
        leave();

        // Of the four combinations, only an edit answered with No keeps the window open. Without
        // an edit there is no question, and the answer has no effect.
        const bool stays = edited && !yes;
        EXPECT_EQ(messages, edited ? QStringList{"Do you want to exit without saving changes?"} : QStringList{});
        if (edited) {
          EXPECT_EQ(kinds.back(), ui::MessageKind::Question);
        }
        EXPECT_EQ(window->isVisible(), stays);
        if (stays) {
          EXPECT_EQ(edit("E_PORT")->text(), typed) << "No keeps the edits";
          EXPECT_TRUE(window->Is_Change);
        } else {
          EXPECT_EQ(window->result(), QDialog::Rejected);
        }
        EXPECT_EQ(FileText(), before);
        // Hiding sends no close event, so a window that stayed open can be put away without
        // another question.
        window->hide();
      }
    }
  }
}

TEST_F(ParGenWindow, EnterRunsOkFromWhereverTheFocusIs) {
  struct Case {
    const char* focus;
    const char* modbusPort;
    bool written;
  };
  const Case cases[] = {
      {"E_Port_Modbus_TCP_Slave", "503", true},
      {"E_Port_Modbus_TCP_Slave", "10000", false},
      {"CB_BACnet_Type", "503", true},
      {"CB_EN_GAT", "503", true},
      {"Btn_Cancel", "503", true},  // Cancel never becomes the default, not even with the focus; Space presses it
  };
  WriteFile(CommunicationParameters::Defaults());
  const std::string before = FileText();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Enter on " << c.focus << " with Modbus port " << c.modbusPort);
    // An earlier case may have written 503, so the file is put back for each case; otherwise a
    // save that never happened would go unnoticed.
    test::WriteFile(workspace.ParGenPath(), before);
    messages.clear();
    kinds.clear();
    ShowActive();
    QLineEdit* port = edit("E_Port_Modbus_TCP_Slave");
    // The port is typed before the focus moves to the control under test. Selecting all makes the
    // keys replace the old number.
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, c.modbusPort);
    auto* focus = child<QWidget>(c.focus);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);

    EXPECT_EQ(window->isVisible(), !c.written);
    if (c.written) {
      EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
      EXPECT_EQ(window->result(), QDialog::Accepted);
      EXPECT_EQ(ReadParGen(workspace.ParGenPath()).parameters[Modbus_TCP_Slave_Port], c.modbusPort);
    } else {
      // Exactly one error and no question: the refused port stops OK before anything is written.
      EXPECT_EQ(kinds, std::vector{ui::MessageKind::Error});
      EXPECT_EQ(FileText(), before);
    }
    window->hide();
  }
}

TEST_F(ParGenWindow, KeepsItsLaidOutSizeWhereTheScreenHasRoomAndScrollsTheBoxesWhereNot) {
  struct Case {
    int type;
    int clientHeight;
  };
  // The heights are those of the full layouts: 743 + 54 = 797 for BACnet/IP and 618 + 224 + 54 =
  // 896 for MS/TP.
  const Case types[] = {{BACnetIP, 797}, {BACnetMSTP, 896}};
  auto* scrollBox = child<QScrollArea>("SB_GroupBoxs");
  for (const Case& c : types) {
    CommunicationParameters parameters = CommunicationParameters::Defaults();
    parameters[BACnet_Master_Type] = std::to_string(c.type);
    WriteFile(parameters);
    window->show();
    // The height of the title bar and borders, which depends on the desktop. The available height
    // has to hold it too, so it is added below.
    const int frame = window->frameGeometry().height() - window->height();
    // The screen's room against what the window needs, frame included.
    for (const int spare : {200, 0, -1, -300}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << ", spare height " << spare);
      // A spare height of 0 just fits and -1 is the smallest lack, so the change to scrolling is
      // tested at its exact edge. With -300 a window of 797 shrinks to 497.
      window->SetAvailableScreenHeight(c.clientHeight + frame + spare);
      const bool scrolls = spare < 0;
      EXPECT_EQ(scrollBox->verticalScrollBar()->isVisible(), scrolls);
      EXPECT_EQ(window->height(), scrolls ? c.clientHeight + spare : c.clientHeight);
      if (!scrolls) {
        EXPECT_EQ(window->width(), 312);
      }
      EXPECT_TRUE(InView(box("GB_BACnet_Type")));
      // The Modbus box is the last one, so even one missing pixel cuts it and takes it out of full
      // view.
      EXPECT_EQ(InView(box("GB_Modbus_TCP_Slave")), !scrolls);
      for (const char* button : {"Btn_OK", "Btn_Cancel"}) {
        const QRect place = child<QPushButton>(button)->geometry();
        EXPECT_TRUE(window->rect().contains(place)) << button;
        EXPECT_GT(place.top(), scrollBox->geometry().bottom()) << button << " lies under the scrolled boxes";
      }
    }
    window->hide();
    // The large height is set again, so the next type is first shown without scrolling and its
    // frame is measured under the same conditions.
    window->SetAvailableScreenHeight(kLargeScreenHeight);
  }
}

TEST_F(ParGenWindow, OnA1024x768ScreenTheBoxesScrollToTheFocusAndOkStaysAtHand) {
  // With 728 pixels for a layout that needs 797 and its frame, the boxes have to scroll.
  window->SetAvailableScreenHeight(kSmallScreenHeight);
  ShowActive();
  EXPECT_LE(window->frameGeometry().height(), kSmallScreenHeight);
  QScrollBar* scrollBar = child<QScrollArea>("SB_GroupBoxs")->verticalScrollBar();
  EXPECT_TRUE(scrollBar->isVisible());

  // The keys start in the first field and Tab goes round without a stop on the scrolled part.
  EXPECT_EQ(window->focusWidget(), window->CB_BACnet_Type);
  // Cancel is the last stop, so one Tab from it must come round to the first field.
  window->Btn_Cancel->setFocus();
  QTest::keyClick(window->Btn_Cancel, Qt::Key_Tab);
  EXPECT_EQ(window->focusWidget(), window->CB_BACnet_Type);

  // "." walks on to an octet field out of sight and brings it into view, and so does Tab.
  QLineEdit* gateway = edit("E_Ms_GAT1");
  // The starting position matters: the mask field is just in view and the gateway field below it
  // is not. Without both, the later check would prove nothing.
  ASSERT_TRUE(InView(edit("E_Ms_SM4")));
  ASSERT_FALSE(InView(gateway));
  edit("E_Ms_SM4")->setFocus();
  QTest::keyClick(edit("E_Ms_SM4"), '.');
  ASSERT_EQ(window->focusWidget(), gateway);
  EXPECT_TRUE(InView(gateway));

  // The step before has scrolled down; going back to the top puts the port out of sight again for
  // the Tab key.
  scrollBar->setValue(scrollBar->minimum());
  QLineEdit* port = edit("E_Port_Modbus_TCP_Slave");
  EXPECT_FALSE(InView(port));
  edit("E_Ms_GAT4")->setFocus();
  QTest::keyClick(edit("E_Ms_GAT4"), Qt::Key_Tab);
  ASSERT_EQ(window->focusWidget(), port);
  EXPECT_TRUE(InView(port));
  // The first box is now out of view, which confirms that the contents moved and did not simply
  // fit.
  EXPECT_FALSE(InView(box("GB_BACnet_Type")));

  port->selectAll();
  QTest::keyClicks(port, "503");
  QTest::keyClick(port, Qt::Key_Return);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadParGen(workspace.ParGenPath()).parameters[Modbus_TCP_Slave_Port], "503");
}

}  // namespace
}  // namespace rudoridavu
