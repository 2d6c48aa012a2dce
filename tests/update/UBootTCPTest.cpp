#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <thread>

#include "BuildSettings.h"
#include "app/UApplicationWindows.h"
#include "bacnet/AccessTablesFile.h"
#include "comm/ParGenFile.h"
#include "compiler/CompileProject.h"
#include "platform/Folders.h"
#include "support/FakeClock.h"
#include "support/FolderSnapshot.h"
#include "ui/Dialogs.h"
#include "ui/ProgramWaitNotice.h"
#include "ui/TitlePanel.h"
#include "ui/UiStyle.h"
#include "uisupport/WindowTest.h"
#include "update/UBootTCP.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

// Answers every request, none, or fails, on the test's clock; never sends anything.
class FakeEcho final : public EchoClient {
 public:
  enum Mode { Answers, Silent, Fails };

  EchoSend Send(const std::string& address) override {
    addresses.push_back(address);
    return mode == Fails ? EchoSend{"cannot resolve \"" + address + "\""} : EchoSend{};
  }
  std::size_t Received() override {
    if (whileWaiting) whileWaiting();
    return mode == Answers ? 17 : 0;
  }

  Mode mode = Answers;
  std::vector<std::string> addresses;
  std::function<void()> whileWaiting;
};

struct Start {
  std::string program;
  std::vector<std::string> arguments;
  int tipo;
};

// Stand-ins for the firmware images a job names, so that Execute gets as far as the tool.
void WriteFirmwareImages(const Workspace& workspace) {
  for (const char* image : {"sim40521.sim", "Sim40521_ESP32.sim"}) {
    test::WriteFile(JoinPath(workspace.MasterDir, image), "image");
  }
}

// Stand-ins for the bank files a compile leaves in the open configuration.
void WriteBankStandIns(const Workspace& workspace) {
  for (const char* bank : {"bank1.bin", "bank2.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}) {
    test::WriteFile(JoinPath(JoinPath(workspace.ActiveProjectDir, "bin"), bank), "bank");
  }
}

class BootTcpWindow : public test::WindowTest {
 protected:
  BootTcpWindow() {
    EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created);
    WriteFirmwareImages(workspace);
    WriteBankStandIns(workspace);
    ProgramLauncher launcher;
    launcher.start = [this](const std::string& program, const std::vector<std::string>& arguments, int tipo) {
      starts.push_back({program, arguments, tipo});
      return ProgramOutcome{WaitResult::Ended, {}, 0};
    };
    window = std::make_unique<TFBootTCP>(workspace, texts, std::move(launcher));
    window->SetEchoClient(&echo, &clock);
  }
  ~BootTcpWindow() override { window->hide(); }

  void Reshow() {
    window->hide();
    window->show();
  }
  void TypeAddress(const char* a, const char* b, const char* c, const char* d) {
    window->E_IP1->setText(a);
    window->E_IP2->setText(b);
    window->E_IP3->setText(c);
    window->E_IP4->setText(d);
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  QColor ResultColour() const { return window->L_Result->palette().color(QPalette::WindowText); }
  void CheckLoopback() {
    window->show();
    TypeAddress("127", "0", "0", "1");
    Click(window->Btn_Ping);
  }
  std::vector<std::string> Fields() const {
    return {ui::S(window->E_IP1->text()), ui::S(window->E_IP2->text()), ui::S(window->E_IP3->text()),
            ui::S(window->E_IP4->text())};
  }

  FakeEcho echo;
  test::FakeClock clock;
  std::vector<Start> starts;
  std::unique_ptr<TFBootTCP> window;
};

TEST_F(BootTcpWindow, IsCreatedWithEveryBoxTickedAndItsTexts) {
  EXPECT_EQ(window->height(), 233);
  EXPECT_GE(window->width(), 350);
  EXPECT_GE(window->width(), ui::MessageBoxWidthForTitle(window->windowTitle(), ui::TitleBarFont(), 0))
      << "the caption shows whole on the title bar";
  for (QCheckBox* box : {window->CB_Firmware, window->CB_Read_Firm, window->CB_Conf, window->CB_Read_Conf}) {
    EXPECT_TRUE(box->isChecked()) << ui::S(box->objectName());
  }
  EXPECT_EQ(window->windowTitle(), "Update Firmware from Etherner (UDP)");
  EXPECT_EQ(window->Title->L_SW_Desc->text(), "Update Firmware from Etherner (UDP)");
  EXPECT_EQ(window->Title->L_SW_Code->text(), "CV40521");
  const std::vector<std::pair<QString, QString>> shownTexts = {
      {window->L_Insert_IP->text(), "Insert the IP Address of  GX40521"},
      {window->L_Check->text(), "Check the Connection the device"},
      {window->Btn_Ping->text(), "Ping"},
      {window->Btn_Cancel->text(), "Cancel"},
      {window->Btn_Next->text(), "Next"},
      {window->L_Options->text(), "Update Device Options"},
      {window->CB_Firmware->text(), "Firmware"},
      {window->CB_Read_Firm->text(), "Read Firmware when finish"},
      {window->CB_Conf->text(), "Configuration"},
      {window->CB_Read_Conf->text(), "Read Configuration when finish"},
      {window->Btn_Execute->text(), "Execute update firmware"}};
  for (const auto& [shown, expected] : shownTexts) EXPECT_EQ(shown, expected);
  window->show();
  EXPECT_EQ(Fields(), std::vector<std::string>({"192", "168", "2", "205"})) << "the default LastIpAddress";
}

TEST_F(BootTcpWindow, ShowingTakesOnlyAValidRememberedAddress) {
  struct Case {
    const char* remembered;
    std::vector<std::string> fields;
  };
  const Case cases[] = {{"192.168.2.205", {"192", "168", "2", "205"}},
                        {" 10 . 0.0.7", {"10", "0", "0", "7"}},
                        {"192.168.2", {"1", "2", "3", "4"}},
                        {"10.0.0.300", {"1", "2", "3", "4"}},
                        {"", {"1", "2", "3", "4"}}};
  for (const Case& c : cases) {
    workspace.LastIpAddress = "1.2.3.4";
    Reshow();
    workspace.LastIpAddress = c.remembered;
    Reshow();
    EXPECT_EQ(Fields(), c.fields) << c.remembered;
    EXPECT_TRUE(window->Page1->isVisible());
    EXPECT_FALSE(window->Page2->isVisible());
  }
}

TEST_F(BootTcpWindow, DotMovesToTheNextAddressFieldButTheLast) {
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TypeAddress("1", "2", "3", "4");
  window->E_IP1->setFocus();
  QTest::keyClick(window->E_IP1, '.');
  EXPECT_TRUE(window->E_IP2->hasFocus());
  EXPECT_EQ(window->E_IP2->selectedText(), "2") << "the next octet is ready to be typed over";
  QTest::keyClick(window->E_IP3, '.');
  EXPECT_TRUE(window->E_IP4->hasFocus());
  window->E_IP4->end(false);
  QTest::keyClicks(window->E_IP4, ".x");
  QTest::keyClicks(window->E_IP1, "a");
  EXPECT_EQ(Fields(), std::vector<std::string>({"1a", "2", "3", "4.x"}));
}

TEST_F(BootTcpWindow, AnsweringDeviceIsFoundInGreenAndNextLeadsToTheOptions) {
  CheckLoopback();
  EXPECT_EQ(window->L_Result->text(), "Device Found!");
  EXPECT_EQ(ResultColour(), QColor(0, 128, 0));
  EXPECT_TRUE(window->Esegui_Ping);
  EXPECT_EQ(window->PingStatus, 1);
  EXPECT_EQ(echo.addresses, std::vector<std::string>(2, "127.0.0.1"));

  Click(window->Btn_Next);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(window->Page1->isVisible());
  EXPECT_TRUE(window->Page2->isVisible());
  EXPECT_TRUE(window->CB_Read_Conf->isVisible());
  EXPECT_EQ(workspace.LastIpAddress, "127.0.0.1");
}

TEST_F(BootTcpWindow, FailedChecksShowRedAndNextRefuses) {
  struct Case {
    FakeEcho::Mode mode;
    const char* result;
  };
  for (const Case& c :
       {Case{FakeEcho::Silent, "Device Not Found!"}, Case{FakeEcho::Fails, "Error!!! Check the Ip Address"}}) {
    echo.mode = c.mode;
    messages.clear();
    CheckLoopback();
    EXPECT_EQ(window->L_Result->text(), c.result);
    EXPECT_EQ(ResultColour(), QColor(255, 0, 0));
    EXPECT_FALSE(window->Esegui_Ping);
    Click(window->Btn_Next);
    EXPECT_EQ(messages, QStringList{"Device not found in network"});
    EXPECT_EQ(kinds.back(), ui::MessageKind::Error);
    EXPECT_TRUE(window->Page1->isVisible());
  }
  EXPECT_GT(clock.Elapsed(), std::chrono::seconds(10)) << "the silent check ran its ten seconds";
  EXPECT_LT(clock.Elapsed(), std::chrono::milliseconds(10500));
  EXPECT_EQ(workspace.LastIpAddress, "192.168.2.205");
}

TEST_F(BootTcpWindow, PingNextAndTheAddressWaitWhileACheckRuns) {
  std::vector<bool> enabled;
  echo.whileWaiting = [&] {
    for (QWidget* control : std::initializer_list<QWidget*>{window->Btn_Ping, window->Btn_Next, window->E_IP1}) {
      enabled.push_back(control->isEnabled());
    }
    enabled.push_back(window->Btn_Cancel->isEnabled());
  };
  CheckLoopback();
  EXPECT_EQ(enabled, std::vector<bool>({false, false, false, true, false, false, false, true}));
  EXPECT_TRUE(window->Btn_Ping->isEnabled());
  EXPECT_TRUE(window->Btn_Next->isEnabled());
  EXPECT_TRUE(window->E_IP1->isEnabled());
}

TEST_F(BootTcpWindow, EditingTheAddressAfterACheckAsksForANewOne) {
  CheckLoopback();
  ASSERT_TRUE(window->Esegui_Ping);
  QTest::keyClicks(window->E_IP4, "0");
  EXPECT_FALSE(window->Esegui_Ping);
  EXPECT_EQ(window->L_Result->text(), "");
  Click(window->Btn_Next);
  EXPECT_EQ(messages, QStringList{"Device not found in network"});
}

pugi::xml_node Section(const pugi::xml_document& job, bool esp32) {
  pugi::xml_node root = job.child("Ethernet_Update");
  return esp32 ? root.child("ESP32") : root;
}

TEST_F(BootTcpWindow, ExecuteWritesTheJobAndStartsTheToolKeepingTheBoxes) {
  CheckLoopback();
  Click(window->Btn_Next);
  window->CB_Read_Firm->setChecked(false);
  window->CB_Conf->setChecked(false);
  Click(window->Btn_Execute);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, JoinPath(workspace.AppDir, build::kUpdateToolName));
  EXPECT_TRUE(starts[0].arguments.empty());
  EXPECT_EQ(starts[0].tipo, 0);

  pugi::xml_document job;
  ASSERT_TRUE(job.load_file(JoinPath(workspace.AppDir, "Ethernet_Update.xml").c_str()));
  EXPECT_STREQ(job.child("Ethernet_Update").child_value("IP_Address_Dev"), "127.0.0.1");
  for (bool esp32 : {false, true}) {
    pugi::xml_node operations = Section(job, esp32).child("Operations");
    ASSERT_EQ(std::distance(operations.begin(), operations.end()), 1) << esp32;
    pugi::xml_node firmware = operations.child("Operation");
    EXPECT_STREQ(firmware.child_value("Ope_Read_Back"), "0");
    EXPECT_STREQ(firmware.child_value("Ope_GoToApp_After"), "1");
    EXPECT_TRUE(std::string(firmware.child_value("Ope_FileName")).starts_with(workspace.MasterDir + "/"));
  }
  EXPECT_TRUE(window->Page2->isVisible()) << "the window stays open after Execute";

  Reshow();
  EXPECT_TRUE(window->Page1->isVisible());
  EXPECT_FALSE(window->Esegui_Ping);
  EXPECT_EQ(window->L_Result->text(), "");
  const std::vector<bool> boxes = {window->CB_Firmware->isChecked(), window->CB_Read_Firm->isChecked(),
                                   window->CB_Conf->isChecked(), window->CB_Read_Conf->isChecked()};
  EXPECT_EQ(boxes, std::vector<bool>({true, false, false, true}));
}

TEST_F(BootTcpWindow, AJobThatCannotBeWrittenIsReportedAndNothingStarts) {
  std::filesystem::create_directory(JoinPath(workspace.AppDir, "Ethernet_Update.xml"));
  CheckLoopback();
  Click(window->Btn_Next);
  Click(window->Btn_Execute);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("Ethernet_Update.xml")) << messages[0].toStdString();
  EXPECT_TRUE(starts.empty());
}

TEST_F(BootTcpWindow, CancelClosesAndALanguageChangeRenamesAtOnce) {
  window->show();
  Click(window->Btn_Cancel);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Rejected);
  texts.Set(2303, "Prova");
  texts.Set(2311, "Esegui");
  window->Set_Lang();
  EXPECT_EQ(window->Btn_Ping->text(), "Prova");
  EXPECT_EQ(window->Btn_Execute->text(), "Esegui");
}

// The whole road in the desktop program: a configuration with its parameters
// and rows, "Update Device", the check on loopback, Next and Execute, with a
// stand-in update tool that records the job it finds beside it.
class DeviceUpdateRoad : public test::WindowTest {
 protected:
  DeviceUpdateRoad() {
    services.startProgram = [this](QWidget* parent, const std::string& program,
                                   const std::vector<std::string>& arguments, int tipo) {
      return ui::StartProgramShowingNotice(parent, ui::Q(texts[Msg::UpdateToolWait]), program, arguments, tipo);
    };
    windows = std::make_unique<ApplicationWindows>(workspace, texts, services);
  }

  MainWindowServices services;
  std::unique_ptr<ApplicationWindows> windows;
};

TEST_F(DeviceUpdateRoad, UpdateDeviceRunsTheToolWithTheJobOfTheCheckedAddress) {
  ASSERT_EQ(CreateConfiguration(workspace, "Site"), CreateConfigurationResult::Created);
  CommunicationParameters parameters = ReadParGen(workspace.ParGenPath()).parameters;
  parameters[BACnet_Master_IP1] = "10";
  parameters[Modbus_TCP_Slave_Port] = "1502";
  std::string error;
  ASSERT_TRUE(WriteParGen(workspace.ParGenPath(), parameters, error)) << error;
  const std::string sample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";
  const AccessTables sampleTables =
      ReadAccessTablesFile(sample + "/ParGen.xml", sample + "/BACnet_Master_Access.xml").tables;
  AccessTables tables;
  tables.read[0] = sampleTables.read[0];
  tables.read[1] = sampleTables.read[1];
  tables.write[0] = sampleTables.write[0];
  ASSERT_FALSE(tables.read[1].IP_Address_Slave_ID.empty()) << "the sample has two read rows";
  ASSERT_TRUE(WriteAccessTables(workspace.BACnetAccessPath(), tables, error)) << error;

  const std::string tool = JoinPath(workspace.AppDir, build::kUpdateToolName);
  test::WriteFile(tool,
                  "#!/bin/sh\n"
                  "cd \"$(dirname \"$0\")\" || exit 1\n"
                  "[ \"$#\" -eq 0 ] || exit 2\n"
                  "cp Ethernet_Update.xml tool-saw.xml && echo ran > tool-ran.txt\n");
  ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
  WriteFirmwareImages(workspace);

  auto* bootTcp = static_cast<TFBootTCP*>(windows->Windows().deviceUpdate);
  FakeEcho fake;
  test::FakeClock fakeClock;
  ui::SetModalHook([&](QDialog* dialog) {
    EXPECT_EQ(dialog, bootTcp);
    dialog->show();
    bootTcp->E_IP1->setText("127");
    bootTcp->E_IP2->setText("0");
    bootTcp->E_IP3->setText("0");
    bootTcp->E_IP4->setText("1");
    QTest::mouseClick(bootTcp->Btn_Ping, Qt::LeftButton);
    if (bootTcp->L_Result->text() == "Error!!! Check the Ip Address") {
      // This system opens no ICMP socket; the road goes on with an answering stand-in.
      bootTcp->SetEchoClient(&fake, &fakeClock);
      QTest::mouseClick(bootTcp->Btn_Ping, Qt::LeftButton);
    }
    EXPECT_EQ(bootTcp->L_Result->text(), "Device Found!");
    QTest::mouseClick(bootTcp->Btn_Next, Qt::LeftButton);
    QTest::mouseClick(bootTcp->Btn_Execute, Qt::LeftButton);
    dialog->hide();
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(windows->Main().Btn_CreateBin, Qt::LeftButton);

  EXPECT_EQ(messages, QStringList{"The update tool has finished without an error."});
  EXPECT_EQ(test::ReadFile(JoinPath(workspace.AppDir, "tool-ran.txt")), "ran\n");
  pugi::xml_document job;
  ASSERT_TRUE(job.load_file(JoinPath(workspace.AppDir, "tool-saw.xml").c_str()));
  pugi::xml_node root = job.child("Ethernet_Update");
  EXPECT_STREQ(root.child_value("IP_Address_Dev"), "127.0.0.1");
  std::vector<std::string> banks;
  for (pugi::xml_node section : {root, root.child("ESP32")}) {
    for (pugi::xml_node operation : section.child("Operations").children("Operation")) {
      if (std::string(operation.child_value("Ope_Bank_Type")) == "2")
        banks.push_back(operation.child_value("Ope_FileName"));
    }
  }
  const std::string bin = JoinPath(workspace.ActiveProjectDir, "bin");
  EXPECT_EQ(banks, std::vector<std::string>({JoinPath(bin, "bank2.bin"), JoinPath(bin, "bank1.bin"),
                                             JoinPath(bin, "bank1_ESP32.bin"), JoinPath(bin, "bank2_ESP32.bin")}));
  for (const std::string& bank : banks) EXPECT_TRUE(FileExists(bank)) << bank;
  EXPECT_EQ(workspace.LastIpAddress, "127.0.0.1");
}

// Execute in the desktop program with stand-in update tools written into the
// application folder, started by the main window's launcher.
class UpdateToolRun : public test::WindowTest {
 protected:
  UpdateToolRun() {
    services.startProgram = [this](QWidget* parent, const std::string& program,
                                   const std::vector<std::string>& arguments, int tipo) {
      return ui::StartProgramShowingNotice(parent, QString(), program, arguments, tipo, *waitClock);
    };
    windows = std::make_unique<ApplicationWindows>(workspace, texts, services);
    EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created);
    WriteFirmwareImages(workspace);
    WriteBankStandIns(workspace);
    bootTcp = static_cast<TFBootTCP*>(windows->Windows().deviceUpdate);
    bootTcp->SetEchoClient(&echo, &echoClock);
    bootTcp->show();
    bootTcp->E_IP1->setText("127");
    bootTcp->E_IP2->setText("0");
    bootTcp->E_IP3->setText("0");
    bootTcp->E_IP4->setText("1");
    QTest::mouseClick(bootTcp->Btn_Ping, Qt::LeftButton);
    QTest::mouseClick(bootTcp->Btn_Next, Qt::LeftButton);
  }
  ~UpdateToolRun() override {
    if (leftRunning > 0) ::kill(leftRunning, SIGKILL);
    bootTcp->hide();
  }

  // The tool as a script, or as a file without the right to run it.
  void WriteTool(const std::string& body, mode_t mode = 0755) {
    std::filesystem::remove(tool);
    test::WriteFile(tool, "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n" + body);
    ASSERT_EQ(::chmod(tool.c_str(), mode), 0);
  }
  // The messages Execute shows, joined by "|"; each of the kind given.
  std::string Execute(ui::MessageKind kind = ui::MessageKind::Error) {
    messages.clear();
    kinds.clear();
    QTest::mouseClick(bootTcp->Btn_Execute, Qt::LeftButton);
    for (ui::MessageKind shown : kinds) EXPECT_EQ(shown, kind);
    return messages.join("|").toStdString();
  }
  std::string AppFile(const char* name) const { return JoinPath(workspace.AppDir, name); }
  // Executes with a tool that is still running when the wait, on the test's clock, is over; the tool's
  // process id, which the test kills when it ends.
  pid_t ExecuteAToolThatOutlivesTheWait();
  // Kills the tool left running and waits until it has ended.
  void EndTheToolLeftRunning();

  MainWindowServices services;
  std::unique_ptr<ApplicationWindows> windows;
  TFBootTCP* bootTcp = nullptr;
  FakeEcho echo;
  test::FakeClock echoClock;
  SteadyClock steadyClock;
  Clock* waitClock = &steadyClock;
  const std::string tool = JoinPath(workspace.AppDir, build::kUpdateToolName);
  pid_t leftRunning = -1;
};

TEST_F(UpdateToolRun, EveryEndOfTheToolIsReportedWithItsOwnMessage) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string shown;
    ui::MessageKind kind;
  };
  const std::string notStarted = "The update tool " + tool + " could not be started: ";
  const Case cases[] = {
      {"missing", [&] { std::filesystem::remove(tool); }, notStarted + std::strerror(ENOENT), ui::MessageKind::Error},
      {"not executable", [&] { WriteTool("exit 0\n", 0644); }, notStarted + std::strerror(EACCES),
       ui::MessageKind::Error},
      {"exits 3", [&] { WriteTool("exit 3\n"); },
       "The update tool ended with exit code 3. Check the device before you use it.", ui::MessageKind::Error},
      {"ends well", [&] { WriteTool("exit 0\n"); }, "The update tool has finished without an error.",
       ui::MessageKind::Information},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(Execute(c.kind), c.shown) << c.what;
  }
}

// The process is our child; it is looked at without reaping it.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

pid_t UpdateToolRun::ExecuteAToolThatOutlivesTheWait() {
  WriteTool("echo $$ >> runs.txt\nexec sleep 30\n");
  test::FakeClock clock;
  waitClock = &clock;
  EXPECT_EQ(Execute(ui::MessageKind::Warning),
            "The update tool " + tool +
                " is still running after 150 seconds and is left running. Its result is not known yet: check the "
                "device when the tool has finished.");
  waitClock = &steadyClock;
  EXPECT_EQ(clock.Elapsed(), kProgramWaitLimit);
  std::string runs;
  for (int tries = 0; tries < 500 && runs.empty(); ++tries) {
    runs = test::ReadFile(AppFile("runs.txt"));
    if (runs.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(runs.empty());
  if (!runs.empty()) leftRunning = std::stoi(runs);
  return leftRunning;
}

void UpdateToolRun::EndTheToolLeftRunning() {
  ASSERT_GT(leftRunning, 0);
  ASSERT_EQ(::kill(leftRunning, SIGKILL), 0);
  ASSERT_TRUE(EndsWithin(leftRunning, std::chrono::seconds(5)));
  leftRunning = -1;
}

TEST_F(UpdateToolRun, ASecondExecuteWaitsUntilTheToolLeftRunningHasEnded) {
  ASSERT_GT(ExecuteAToolThatOutlivesTheWait(), 0);
  const std::string runs = test::ReadFile(AppFile("runs.txt"));
  const std::string job = test::ReadFile(AppFile("Ethernet_Update.xml"));

  QTest::keyClick(bootTcp->CB_Read_Conf, Qt::Key_Space);
  ASSERT_FALSE(bootTcp->CB_Read_Conf->isChecked());
  EXPECT_EQ(
      Execute(),
      "The update tool started before is still running. Wait until it has finished, then start the update again.");
  EXPECT_EQ(test::ReadFile(AppFile("runs.txt")), runs) << "no second copy";
  EXPECT_EQ(test::ReadFile(AppFile("Ethernet_Update.xml")), job) << "the running tool's job stays as it was";

  EndTheToolLeftRunning();
  WriteTool("echo ran > tool-ran.txt\n");
  EXPECT_EQ(Execute(ui::MessageKind::Information), "The update tool has finished without an error.");
  EXPECT_EQ(test::ReadFile(AppFile("tool-ran.txt")), "ran\n");
  EXPECT_NE(test::ReadFile(AppFile("Ethernet_Update.xml")), job) << "the new choice is in the job";
}

// The bank files are never replaced under the tool that reads them.
TEST_F(UpdateToolRun, UpdateDeviceCompilesNothingWhileTheToolLeftRunningRuns) {
  const std::string sample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";
  for (const char* file : {"ParGen.xml", "BACnet_Master_Access.xml"}) {
    std::filesystem::copy_file(JoinPath(sample, file), JoinPath(workspace.ActiveProjectDir, file),
                               std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_GT(ExecuteAToolThatOutlivesTheWait(), 0);
  const std::string bin = JoinPath(workspace.ActiveProjectDir, "bin");
  const test::FolderSnapshot banks = test::TakeSnapshot(bin);
  int windowsOpened = 0;
  ui::SetModalHook([&](QDialog* dialog) {
    EXPECT_EQ(dialog, bootTcp);
    ++windowsOpened;
    return int(QDialog::Rejected);
  });
  messages.clear();
  kinds.clear();
  QTest::mouseClick(windows->Main().Btn_CreateBin, Qt::LeftButton);
  EXPECT_EQ(messages, QStringList{ui::Q("The update tool " + tool +
                                        " started before is still running and reads the bank files. Nothing was "
                                        "compiled: wait until it has finished, then use Update Device again.")});
  EXPECT_EQ(kinds, std::vector<ui::MessageKind>{ui::MessageKind::Error});
  EXPECT_EQ(windowsOpened, 0);
  EXPECT_EQ(test::TakeSnapshot(bin), banks);

  EndTheToolLeftRunning();
  messages.clear();
  QTest::mouseClick(windows->Main().Btn_CreateBin, Qt::LeftButton);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(windowsOpened, 1);
  EXPECT_NE(test::TakeSnapshot(bin), banks) << "compiled once the tool has ended";
}

TEST_F(UpdateToolRun, MissingFirmwareIsNamedAndTheToolNotStartedUnlessTheFirmwareBoxIsCleared) {
  WriteTool("echo ran > tool-ran.txt\n");
  std::filesystem::remove(JoinPath(workspace.MasterDir, "Sim40521_ESP32.sim"));
  EXPECT_EQ(Execute(), "These firmware images are missing from " + workspace.MasterDir +
                           ": Sim40521_ESP32.sim. Copy them there, or untick the firmware box.");
  EXPECT_FALSE(FileExists(AppFile("tool-ran.txt")));
  EXPECT_FALSE(FileExists(AppFile("Ethernet_Update.xml")));

  QTest::keyClick(bootTcp->CB_Firmware, Qt::Key_Space);
  EXPECT_EQ(Execute(ui::MessageKind::Information), "The update tool has finished without an error.");
  EXPECT_EQ(test::ReadFile(AppFile("tool-ran.txt")), "ran\n");
}

TEST_F(UpdateToolRun, MissingBankFilesAreNamedAndTheToolNotStartedUnlessTheConfigurationBoxIsCleared) {
  WriteTool("echo ran > tool-ran.txt\n");
  std::filesystem::remove(JoinPath(workspace.ActiveProjectDir, "bin/bank1_ESP32.bin"));
  EXPECT_EQ(Execute(), "These bank files are missing from " + JoinPath(workspace.ActiveProjectDir, "bin") +
                           ": bank1_ESP32.bin. Compile the configuration first, or untick the configuration box.");
  EXPECT_FALSE(FileExists(AppFile("tool-ran.txt")));
  EXPECT_FALSE(FileExists(AppFile("Ethernet_Update.xml")));

  QTest::keyClick(bootTcp->CB_Conf, Qt::Key_Space);
  EXPECT_EQ(Execute(ui::MessageKind::Information), "The update tool has finished without an error.");
  EXPECT_EQ(test::ReadFile(AppFile("tool-ran.txt")), "ran\n");
}

TEST_F(UpdateToolRun, BankFilesOfTwoCompilesAreNamedAndTheToolNotStartedUnlessTheConfigurationBoxIsCleared) {
  WriteTool("echo ran > tool-ran.txt\n");
  const std::string bin = JoinPath(workspace.ActiveProjectDir, "bin");
  ASSERT_EQ(CreateBanks(workspace.ActiveProjectDir, texts).verdict, BanksVerdict::Written);
  const std::string earlierBank1 = test::ReadFile(JoinPath(bin, "bank1.bin"));
  CommunicationParameters parameters = ReadParGen(workspace.ParGenPath()).parameters;
  parameters[Modbus_TCP_Slave_Port] = "1502";
  std::string error;
  ASSERT_TRUE(WriteParGen(workspace.ParGenPath(), parameters, error)) << error;
  ASSERT_EQ(CreateBanks(workspace.ActiveProjectDir, texts).verdict, BanksVerdict::Written);
  test::WriteFile(JoinPath(bin, "bank1.bin"), earlierBank1);  // copied back by hand

  EXPECT_EQ(Execute(), "These bank files in " + bin +
                           " do not belong to the last compile: bank1.bin. Compile the configuration again, or untick "
                           "the configuration box.");
  EXPECT_FALSE(FileExists(AppFile("tool-ran.txt")));
  EXPECT_FALSE(FileExists(AppFile("Ethernet_Update.xml")));

  QTest::keyClick(bootTcp->CB_Conf, Qt::Key_Space);
  EXPECT_EQ(Execute(ui::MessageKind::Information), "The update tool has finished without an error.");
  EXPECT_EQ(test::ReadFile(AppFile("tool-ran.txt")), "ran\n");
}

}  // namespace
}  // namespace rudoridavu
