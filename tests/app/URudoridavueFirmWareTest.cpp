/*
 * Exercises the main window and the steps it starts: creating, opening and editing a
 * configuration, updating the device, options, language and links. The fixture builds all
 * application windows with stubbed services for the version check and for opening links. Modal
 * windows do not wait for a person: a hook set before the click receives the dialog, drives it and
 * returns its result. Most device tests start from a copy of the sample project, then compare the
 * messages and the files on disk. The hook therefore has to be in place before a click that opens
 * a window.
 */
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <functional>

#include "app/UApplicationWindows.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "i18n/LanguageFile.h"
#include "platform/Folders.h"
#include "platform/ProjectLock.h"
#include "support/FakeClock.h"
#include "support/FolderSnapshot.h"
#include "support/TempFolder.h"
#include "ui/ProjectFileSave.h"
#include "ui/TableGrid.h"
#include "uisupport/WindowTest.h"
#include "workspace/ProjectHold.h"

namespace rudoridavu {
namespace {

class MainWindow : public test::WindowTest {
 protected:
  // The services must be filled before ApplicationWindows is built from them.
  MainWindow() {
    // Reads newerVersion at each call, so a test can change the answer after the windows exist.
    services.checkVersion = [this] { return VersionCheckResult{newerVersion.load(), {}}; };
    services.openUrl = [this](const QString& url) { opened << url; };
    windows = std::make_unique<ApplicationWindows>(workspace, texts, services);
    main().show();
  }

  TFRudoridavueFirmWare& main() { return windows->Main(); }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // The next modal window is driven by the test instead of a person.
  void OnNextWindow(std::function<int(QDialog*)> drive) {
    // The function is captured by copy because the hook outlives this call. It also serves later
    // windows: the timer test opens the options twice on one hook.
    ui::SetModalHook([drive](QDialog* dialog) {
      // Shown first, so that the dialog loads what it loads on showing and its controls can take
      // clicks. It is hidden afterwards because the function may return without having closed it.
      dialog->show();
      const int result = drive(dialog);
      dialog->hide();
      return result;
    });
  }

  // Clicks "Update Device"; true when it opened a window (which is closed again).
  bool UpdateDeviceOpensAWindow() {
    bool windowOpened = false;
    // Rejects the window without showing it; what matters here is whether one was asked for at
    // all.
    ui::SetModalHook([&](QDialog*) {
      windowOpened = true;
      return int(QDialog::Rejected);
    });
    // The click returns after the hook has run, so the flag is final on the next line.
    Click(main().Btn_CreateBin);
    return windowOpened;
  }

  // Opens a copy of the sample project through the main window's own Open button. The name must be
  // new within the test, because the copy does not overwrite and throws on files that already
  // exist.
  void OpenSampleCopy(const std::string& name) {
    std::filesystem::copy(std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample", workspace.ProjectsDir + "/" + name,
                          std::filesystem::copy_options::recursive);
    OnNextWindow([name](QDialog* dialog) {
      auto* open = static_cast<TFOpenConf*>(dialog);
      // Set after the dialog was shown, since showing preselects an entry and would replace the
      // name. The cast relies on Btn_Open being the button clicked below.
      open->Name_Conf = name;
      return int(QDialog::Accepted);
    });
    Click(main().Btn_Open);
  }

  MainWindowServices services;
  // Atomic so that the version check may read it from another thread while the test changes it.
  std::atomic<bool> newerVersion{false};
  QStringList opened;
  // Declared last and so destroyed first: the service callbacks use newerVersion and opened, which
  // must outlive the windows.
  std::unique_ptr<ApplicationWindows> windows;
};

TEST_F(MainWindow, ConfigurationStepsAreRefusedWhileNoneIsOpen) {
  bool anyWindowShown = false;
  ui::SetModalHook([&](QDialog*) {
    anyWindowShown = true;
    return int(QDialog::Rejected);
  });
  for (QPushButton* step : {main().Btn_Prm_Gen, main().Btn_Set_BACnet_Access, main().Btn_CreateBin}) Click(step);
  // One message for each of the three refused steps, and no window opened before the refusal.
  EXPECT_EQ(messages, QStringList(3, "Error! Project not Valid"));
  EXPECT_FALSE(anyWindowShown);
  EXPECT_EQ(main().L_Name_Conf->text(), "None Configuration Opened ");
  EXPECT_EQ(main().L_Name_Conf_L2->text(), "Use Step1 to open or create new configuration");
}

TEST_F(MainWindow, NewConfigurationOpensItAndNamesItInTheLabels) {
  OnNextWindow([](QDialog* dialog) {
    QTest::keyClicks(dialog->findChild<QLineEdit*>("E_New_Proj"), "Plant A");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    // The click on OK has already ended the dialog, so its own result is passed on; a refused name
    // would not come back as Accepted.
    return dialog->result();
  });
  Click(main().Btn_New);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(workspace.ActiveProjectName, "Plant A");
  EXPECT_EQ(main().L_Name_Conf->text(), "Opened Configuration of the Converter : ");
  EXPECT_EQ(main().L_Name_Conf_L2->text(), "Plant A");
}

TEST_F(MainWindow, OpenConfirmedWithNothingChosenLeavesNoneOpen) {
  OpenSampleCopy("Plant B");
  ASSERT_TRUE(workspace.IsConfigurationOpen());
  // With its folder gone the list comes up empty, so OK is confirmed with an empty name. The main
  // window must then close the configuration that was open.
  std::filesystem::remove_all(workspace.ProjectsDir + "/Plant B");
  OnNextWindow([](QDialog* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    return dialog->result();
  });
  Click(main().Btn_Open);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(main().L_Name_Conf->text(), "None Configuration Opened ");
}

TEST_F(MainWindow, UpdateDeviceCompilesTheOpenConfigurationThenShowsTheDeviceUpdateWindow) {
  OpenSampleCopy("Plant C");
  QString shown;
  OnNextWindow([&](QDialog* dialog) {
    // The object name is kept as text, so the check after the click does not touch the dialog.
    shown = dialog->objectName();
    return int(QDialog::Rejected);
  });
  Click(main().Btn_CreateBin);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  EXPECT_EQ(shown, "TFBootTCP");
  // The bank file must already be complete when the click returns, although the device update
  // window was rejected.
  EXPECT_EQ(std::filesystem::file_size(workspace.ActiveProjectDir + "/bin/bank2_ESP32.bin"), 288u);
  EXPECT_EQ(main().Bank_Type, 0);
  EXPECT_TRUE(FileExists(workspace.ActiveProjectDir + "/bin/bank1.bin"));
}

// Update Device refuses what compile refuses, in the same words, before a bank
// file is written or the device update window opens.
TEST_F(MainWindow, UpdateDeviceRefusesWhatCompileRefusesAndWritesNothing) {
  // Each case damages one sample file in a way that compile is expected to refuse.
  struct Case {
    const char* what;
    std::function<void(const std::string& project)> spoil;
  };
  // Changes the first match only. The text must be present: find() would otherwise give npos and
  // replace() would throw, so a changed sample shows up at once instead of testing an undamaged
  // project.
  const auto replace = [](const std::string& file, const std::string& from, const std::string& to) {
    std::string text = test::ReadFile(file);
    text.replace(text.find(from), from.size(), to);
    test::WriteFile(file, text);
  };
  const Case cases[] = {
      {"a table fault",
       [&](const std::string& project) {
         replace(project + "/BACnet_Master_Access.xml", "NumByte=\"2\"", "NumByte=\"400\"");
       }},
      {"a communication fault",
       [&](const std::string& project) {
         replace(project + "/ParGen.xml", "<Modbus_TCP_Slave_Port>502<", "<Modbus_TCP_Slave_Port>10000<");
       }},
      {"a BACnet type outside the list",
       [&](const std::string& project) {
         replace(project + "/ParGen.xml", "<BACnet_Master_Type>0<", "<BACnet_Master_Type>3<");
         // A folder stands where bank2.bin would go, so an attempt to write the banks would meet a
         // different failure than the type fault expected here.
         test::MakeFolders(project + "/bin/bank2.bin");
       }},
  };
  int plant = 0;
  for (const Case& c : cases) {
    // Gives Plant D1, D2 and D3, as a copy cannot go over an existing project.
    OpenSampleCopy("Plant D" + std::to_string(++plant));
    const std::string project = workspace.ActiveProjectDir;
    // Removed before the damage is done, because the last case puts its own folder into bin.
    std::filesystem::remove_all(project + "/bin");
    c.spoil(project);
    // The command line gives the reference: its refusal supplies the expected wording. It runs
    // before the snapshot, so anything it might leave behind is not blamed on the window.
    const test::CliRun compile = test::RunCli({"compile", project});
    ASSERT_EQ(compile.exitCode, 1) << c.what << compile.err;
    const test::FolderSnapshot before = test::TakeSnapshot(project);
    messages.clear();

    EXPECT_FALSE(UpdateDeviceOpensAWindow()) << c.what;
    // compile prints the Modbus map's findings first, as warnings; the fault is its last line.
    const QString fault = QString::fromStdString(compile.err).trimmed().split('\n').last();
    // The window shows the fault alone, without the warnings that compile prints before it.
    EXPECT_EQ(messages, QStringList{fault}) << c.what;
    // The snapshot covers the whole project, so a stray new file fails the test just like a
    // changed bank file.
    EXPECT_EQ(test::TakeSnapshot(project), before) << c.what;
  }
}

TEST_F(MainWindow, UpdateDeviceReplacesNoBankFileWhenOneCannotBeWrittenAndStopsThere) {
  OpenSampleCopy("Plant F");
  const std::string bin = workspace.ActiveProjectDir + "/bin/";
  test::WriteFile(bin + "bank1.bin", "old");
  // A folder with content in place of bank1_ESP32.bin cannot be replaced by a file, which makes
  // one of the four writes fail.
  test::MakeFolders(bin + "bank1_ESP32.bin/in the way");
  EXPECT_FALSE(UpdateDeviceOpensAWindow());
  ASSERT_EQ(messages.size(), 1);
  // All four files are reported in a single message, one line each. The failing file gives its own
  // reason and the other three name it as the cause.
  const QStringList lines = messages[0].split('\n');
  EXPECT_EQ(
      lines,
      (QStringList{
          QString::fromStdString(bin + "bank1.bin not written because bank1_ESP32.bin could not be written"),
          QString::fromStdString(bin + "bank2.bin not written because bank1_ESP32.bin could not be written"),
          QString::fromStdString("cannot replace " + bin + "bank1_ESP32.bin: Is a directory"),
          QString::fromStdString(bin + "bank2_ESP32.bin not written because bank1_ESP32.bin could not be written"),
      }));
  // The old content proves that bank1.bin was left alone although it comes before the failing file
  // in the list; bank2.bin, which did not exist, must not appear either.
  EXPECT_EQ(test::ReadFile(bin + "bank1.bin"), "old");
  EXPECT_FALSE(FileExists(bin + "bank2.bin"));
}

TEST_F(MainWindow, UpdateDeviceReportsAProjectFileThatCannotBeRead) {
  OpenSampleCopy("Plant E");
  // The XML ends with both elements still open, so parsing fails and the message has to name the
  // file.
  test::WriteFile(workspace.BACnetAccessPath(), "<BACnet_Master_Access><BACnet_Read>");
  Click(main().Btn_CreateBin);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("BACnet_Master_Access.xml")) << messages[0].toStdString();
  EXPECT_FALSE(FileExists(workspace.ActiveProjectDir + "/bin/bank1.bin"));
}

TEST_F(MainWindow, UpdateDeviceWaitsForAnotherProgramChangingTheConfigurationAndThenSaysSo) {
  OpenSampleCopy("Plant F");
  test::FakeClock clock;
  // The wait is measured on the fake clock, so the test does not spend the real time.
  ui::SetProjectWaitClock(&clock);
  // Stands in for the other program. The result stays in scope until the end of the test, so the
  // lock is held throughout the click; the zero wait means it is taken at once or not at all.
  const ProjectLockTaken another = TakeProjectLock(workspace.ActiveProjectDir, clock, std::chrono::seconds(0));
  ASSERT_EQ(another.state, LockState::Held);

  EXPECT_FALSE(UpdateDeviceOpensAWindow());
  // The clock is a local variable, so it is taken out again before it goes out of scope.
  ui::SetProjectWaitClock(nullptr);
  EXPECT_EQ(messages,
            QStringList{QString::fromStdString(workspace.ActiveProjectDir + " is being changed by another program")});
  // The window must use up the full wait before giving up, not refuse at the first failed try.
  EXPECT_GE(clock.Elapsed(), kProjectWait);
  EXPECT_FALSE(PathExists(workspace.ActiveProjectDir + "/bin/bank1.bin"));
}

TEST_F(MainWindow, UpdateTimerRunsOnlyWhileBothInternetOptionsAreOn) {
  EXPECT_FALSE(main().Timer_Update->isActive());
  // The options are set in the workspace directly; the hook just accepts the options window, and
  // that OK makes the main window look at them.
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  OnNextWindow([](QDialog*) { return int(QDialog::Accepted); });
  Click(main().Btn_Opz);
  EXPECT_TRUE(main().Timer_Update->isActive());
  // One minute in milliseconds: the first check comes soon after the options are switched on.
  EXPECT_EQ(main().Timer_Update->interval(), 60000);
  EXPECT_TRUE(FileExists(workspace.SettingsFilePath())) << "options OK saves the settings";

  // A firing of the timer (the clock is the test's): a newer version shows the link.
  newerVersion = true;
  main().Timer_UpdateTimer();
  // The answer may arrive after the call has returned, so the test keeps processing events until
  // the link appears or the time runs out.
  QTRY_VERIFY(main().LL_Update->isVisible());
  EXPECT_TRUE(main().LL_Update->text().contains("New Version Available. Click Here for more Details"));
  EXPECT_TRUE(main().LL_Update->text().contains("/Home/download/download.asp#GX40521"));
  // After the first firing the interval becomes two hours, and the timer goes on running.
  EXPECT_EQ(main().Timer_Update->interval(), 7200000);
  EXPECT_TRUE(main().Timer_Update->isActive());

  // The same path with no newer version must take the link away again.
  newerVersion = false;
  main().Timer_UpdateTimer();
  QTRY_VERIFY(!main().LL_Update->isVisible());

  // One of the two options is enough to stop the timer; InternetEnabled stays on.
  workspace.UpdateCheckEnabled = false;
  Click(main().Btn_Opz);
  EXPECT_FALSE(main().Timer_Update->isActive());
  EXPECT_EQ(main().Timer_Update->interval(), 7200000) << "switching off keeps the interval";
}

TEST_F(MainWindow, LanguageChangeReachesEveryWindowAtOnceTheEdeImportToo) {
  // Gives only the slots checked below, spread over several windows, so each expected text can
  // come from this file alone.
  test::WriteFile(workspace.LanguageDir + "/Italiano.lng",
                  "STR0 = Inizio\nSTR15 = Nuova Configurazione\nSTR100 = Crea\nSTR606 = Lettura\nSTR700 = Importa\n"
                  "STR705 = Importare\nMSG_EDE_DEVICE_LABEL = Dispositivo:\n");
  std::string language = "Italiano";
  LoadLanguage(texts, workspace.LanguageDir, language);
  // One call must reach windows that have not been shown yet, including the EDE import, which
  // belongs to the access editor and not to the main window.
  main().Change_Language();
  EXPECT_EQ(main().L_Begin->text(), "Inizio");
  EXPECT_EQ(main().Btn_New->text(), "Nuova Configurazione");
  EXPECT_EQ(windows->Windows().newProject->windowTitle(), "Crea");
  auto* access = static_cast<TFBACnetAccess*>(windows->Windows().accessEditor);
  EXPECT_EQ(access->PC_BACnet->tabText(0), "Lettura");
  TFImportEDEFile* import = access->FImportEDEFile;
  EXPECT_EQ(import->windowTitle(), "Importa");
  EXPECT_EQ(import->L_Device->text(), "Dispositivo:");
  // Column titles live in the grid's model, so they are checked there and not on a label.
  EXPECT_EQ(import->SG_EDE->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Importare");

  // The next showing speaks the new language too.
  import->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
  import->show();
  // Showing reads the EDE file and sets the window up anew; the titles are checked again in case
  // that step puts earlier texts back.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(import));
  EXPECT_EQ(import->windowTitle(), "Importa");
  EXPECT_EQ(import->SG_EDE->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Importare");
  import->hide();
}

TEST_F(MainWindow, SetBACnetAccessShowsTheAccessEditorOfTheOpenConfiguration) {
  OpenSampleCopy("Plant A");
  QString shown;
  int rows = 0;
  OnNextWindow([&](QDialog* dialog) {
    shown = dialog->objectName();
    // Read inside the hook, while the dialog is up. A count above zero shows that the tables hold
    // rows of the sample project and not just empty ones.
    rows = int(TableEnd(std::span<const BACnet_Read_Row>(static_cast<TFBACnetAccess*>(dialog)->Tables.read), 0));
    return int(QDialog::Rejected);
  });
  Click(main().Btn_Set_BACnet_Access);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(shown, "TFBACnetAccess");
  EXPECT_GT(rows, 0);
}

TEST_F(MainWindow, SetCommunicationShowsTheCommunicationWindowOfTheOpenConfiguration) {
  OpenSampleCopy("Plant F");
  QString shown;
  OnNextWindow([&](QDialog* dialog) {
    // Noting the object name is enough to tell which window the button opened; Rejected then ends
    // it without saving.
    shown = dialog->objectName();
    return int(QDialog::Rejected);
  });
  Click(main().Btn_Prm_Gen);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(shown, "TFParGen");
}

TEST_F(MainWindow, ClosingSavesTheSettings) {
  workspace.LastIpAddress = "10.0.0.7";
  // The address was changed in memory only, so finding it in the file shows that closing wrote the
  // settings.
  main().close();
  EXPECT_TRUE(test::ReadFile(workspace.SettingsFilePath()).find("<ipaddress>10.0.0.7</ipaddress>") !=
              std::string::npos);
}

TEST_F(MainWindow, MakerLinkOpensTheHomePage) {
  QTest::mouseClick(main().L_Ruvelo, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  // The link goes to the stubbed openUrl, so no browser starts. Just the end of the address is
  // compared, which leaves the host open.
  EXPECT_TRUE(opened[0].endsWith("/HOME/default.asp?frompg=CV40521"));
}

}  // namespace
}  // namespace rudoridavu
