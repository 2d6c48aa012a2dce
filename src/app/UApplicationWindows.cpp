/*
 * Builds the main window and, as its children, the windows it shows, and supplies the services
 * that reach the desktop and the network. The constructor makes the main window first because the
 * others take it as parent and call back into it, then hands it their pointers with
 * SetStepWindows. Those pointers are not owned here: Qt deletes the children together with the
 * main window, which main_ owns. SystemServices fills in the functions that a test can replace
 * with its own.
 */
#include "app/UApplicationWindows.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include "BuildSettings.h"
#include "app/UAbout.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/VersionCheck.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "comm/UParGen.h"
#include "platform/HttpGet.h"
#include "ui/Dialogs.h"
#include "ui/ProgramWaitNotice.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"
#include "update/UBootTCP.h"

namespace rudoridavu {

ApplicationWindows::ApplicationWindows(Workspace& workspace, StringTable& texts, MainWindowServices services) {
  // Services is passed on as a copy, since the windows built below still read it.
  main_ = std::make_unique<TFRudoridavueFirmWare>(workspace, texts, services);
  TFRudoridavueFirmWare* main = main_.get();
  windows_.newProject = new TFNew_Project(workspace, texts, main);
  windows_.openConf = new TFOpenConf(workspace, texts, main);
  windows_.about = new TFAbout(main, services.openUrl);
  windows_.softOptions = new TFSoftOptions(
      workspace, texts, services.checkVersion, [main] { main->Change_Language(); },
      ui::Q(DownloadPageUrl(build::kMakerUrl)), main);
  if (services.openUrl) windows_.softOptions->SetUrlOpener(services.openUrl);
  auto* parGen = new TFParGen(workspace, texts, main);
  windows_.parGen = parGen;
  auto* accessEditor = new TFBACnetAccess(workspace, texts, main);
  windows_.accessEditor = accessEditor;
  // Programs for the update window are started through the main window, so that a tool left
  // running is remembered where Update_Device looks for it.
  ProgramLauncher launcher;
  launcher.start = [main](const std::string& program, const std::vector<std::string>& arguments, int tipo) {
    return main->Start_Program(program, arguments, tipo);
  };
  launcher.stillRunning = [main] { return main->ProgramStillRunning(); };
  auto* bootTcp = new TFBootTCP(workspace, texts, std::move(launcher), main);
  windows_.deviceUpdate = bootTcp;

  // The about window is left out, as its texts do not follow the language.
  windows_.languageOrder = {main,
                            windows_.newProject,
                            windows_.openConf,
                            windows_.softOptions,
                            parGen,
                            accessEditor,
                            accessEditor->FImportEDEFile,
                            bootTcp};
  main->SetStepWindows(windows_);
}

ApplicationWindows::~ApplicationWindows() = default;

void ApplicationWindows::ShowMainWindow(const StartUpReport& report) {
  // A message box is centred on the place its parent has when it opens; the
  // main window takes its place itself instead of waiting for one from the
  // window manager, and the notices wait until it is on the screen.
  TFRudoridavueFirmWare* main = main_.get();
  ui::CenterOnScreen(main);
  main->show();
  // The notices are copied into the call, because report may be gone by the time the event loop
  // runs it.
  QTimer::singleShot(0, main, [main, notices = report.notices] {
    for (const std::string& notice : notices) ui::ShowWarning(main, ui::Q(notice));
  });
}

MainWindowServices SystemServices(const StringTable& texts) {
  MainWindowServices services;
  services.checkVersion = [] {
    CurlHttpClient http(VersionCheckUserAgent());
    return Check_Version(http, build::kMakerUrl);
  };
  services.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  // Holds texts by reference, so the table must outlive the services; the notice is looked up at
  // every start and so follows a language change.
  services.startProgram = [&texts](QWidget* parent, const std::string& program,
                                   const std::vector<std::string>& arguments, int tipo) {
    return ui::StartProgramShowingNotice(parent, ui::Q(texts[Msg::UpdateToolWait]), program, arguments, tipo);
  };
  return services;
}

}  // namespace rudoridavu
