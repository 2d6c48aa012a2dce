#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/ConfigurationProjects.h"
#include "comm/CommValidation.h"
#include "comm/ParGenFile.h"
#include "comm/UParGen.h"
#include "platform/Folders.h"
#include "ui/UiStyle.h"
#include "uisupport/WindowTest.h"

namespace rudoridavu {
namespace {

class ParGenWindow : public test::WindowTest {
 protected:
  ParGenWindow() {
    EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created);
    std::filesystem::remove(workspace.ParGenPath());
    window = std::make_unique<TFParGen>(workspace, texts);
  }
  ~ParGenWindow() override { window->hide(); }

  template <typename T>
  T* child(const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
  QGroupBox* box(const char* name) { return child<QGroupBox>(name); }
  void Click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

  void WriteFile(const CommunicationParameters& parameters) {
    std::string error;
    ASSERT_TRUE(WriteParGen(workspace.ParGenPath(), parameters, error)) << error;
  }
  std::string FileText() { return test::ReadFile(workspace.ParGenPath()); }
  void SelectType(int index) { child<QComboBox>("CB_BACnet_Type")->setCurrentIndex(index); }

  std::unique_ptr<TFParGen> window;
};

TEST_F(ParGenWindow, HasEveryControlNamedAndBoundToItsSetting) {
  const char* names[] = {"GB_BACnet_Type", "GB_BACnet", "GB_BACnet_Serial", "GB_Modbus_TCP_Slave"};
  for (const char* name : names) box(name);
  const auto& settings = CommSettings();
  for (int s = 0; s < kCommSettingCount; ++s) {
    QWidget* control = window->Control(CommSetting(s));
    ASSERT_NE(control, nullptr) << settings[s].element;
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
  EXPECT_FALSE(FileExists(workspace.ParGenPath()));
}

TEST_F(ParGenWindow, ShowsTheFileAsStored) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  parameters[BACnet_Master_IP4] = "77";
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
  edit("E_Port_Modbus_TCP_Slave")->clear();
  QTest::keyClicks(edit("E_Port_Modbus_TCP_Slave"), "503");
  QTest::mouseClick(child<QCheckBox>("CB_EN_GAT"), Qt::LeftButton);
  Click("Btn_OK");
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);

  CommunicationParameters expected = CommunicationParameters::Defaults();
  expected[Modbus_TCP_Slave_Port] = "503";
  expected[BACnet_Master_EN_GAT] = expected[BACnet_Master_EN_GAT] == "1" ? "0" : "1";
  const ParGenRead read = ReadParGen(workspace.ParGenPath());
  EXPECT_EQ(read.state, XmlLoadState::Loaded);
  EXPECT_EQ(read.parameters, expected);
}

TEST_F(ParGenWindow, DeviceNamesAreTypedInLowerCaseUpToFifteenCharacters) {
  window->show();
  QLineEdit* name = edit("E_BACnet_Name_Station");
  name->clear();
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
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), c.after) << c.before << " + " << c.pasted;
  }
}

TEST_F(ParGenWindow, ALongerLoadedDeviceNameIsShownWholeAndCanBeShortened) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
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
  EXPECT_EQ(box("GB_BACnet_Serial")->geometry(), QRect(8, 133, 296, 283));
  EXPECT_EQ(edit("E_BACnetSer_Dev_Ide")->geometry().bottom() + 1 + 15, 283);
  EXPECT_EQ(box("GB_BACnet")->geometry(), QRect(8, 422, 296, 190));
  EXPECT_EQ(box("GB_BACnet")->title(), " Ethernet Update ");
  for (const char* hidden : {"E_PORT", "E_BACnet_Name_Station", "E_BACnet_Dev_Ide"}) {
    EXPECT_FALSE(edit(hidden)->isVisible()) << hidden;
  }
  EXPECT_TRUE(edit("E_GAT4")->isVisible());
  EXPECT_EQ(box("GB_Modbus_TCP_Slave")->y(), 618);
  EXPECT_EQ(window->height(), 618 + 224 + 54);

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
  EXPECT_EQ(window->height(), height - (224 - 26));
  EXPECT_FALSE(edit("E_Port_Modbus_TCP_Slave")->isVisible());
}

TEST_F(ParGenWindow, DotMovesToTheNextOctetField) {
  window->show();
  QLineEdit* first = edit("E_IP1");
  first->setFocus();
  first->clear();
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
  EXPECT_EQ(window->Fields(), CommunicationParameters::Defaults());

  answerYes = false;
  Click("Btn_OK");
  EXPECT_EQ(messages.size(), 2);
  EXPECT_EQ(kinds[1], ui::MessageKind::Question);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), "<Par_Gen><BACnet_Master_Type>");

  answerYes = true;
  Click("Btn_OK");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadParGen(workspace.ParGenPath()).state, XmlLoadState::Loaded);
}

TEST_F(ParGenWindow, SetLangTakesTheChangedTexts) {
  texts.Set(405, "Tipo");
  texts.Set(444, "Aggiornamento");
  texts.Set(445, "Chiudi");
  window->Set_Lang();
  EXPECT_EQ(child<QLabel>("L_BACnet_Type")->text(), "Tipo");
  EXPECT_EQ(child<QToolButton>("Btn_Collapse_GB_BACnet")->toolTip(), "Chiudi");
  window->show();
  SelectType(BACnetMSTP);
  EXPECT_EQ(box("GB_BACnet")->title(), "Aggiornamento");
}

}  // namespace
}  // namespace rudoridavu
