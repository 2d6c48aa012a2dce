#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/UVersionCheckRunner.h"
#include "i18n/StringTable.h"
#include "platform/ProgramStart.h"
#include "ui/LanguageAware.h"
#include "ui/LightButton.h"
#include "ui/QtTranslation.h"
#include "ui/TitlePanel.h"
#include "workspace/Workspace.h"

class QDialog;
class QFrame;

namespace rudoridavu {

class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;

// What the main window reaches beyond itself; tests replace each with a fake.
struct MainWindowServices {
  VersionCheck checkVersion;                    // the version query; may block, runs off the UI thread
  std::function<void(const QString&)> openUrl;  // the system's default handler
  // Start_Program: starts a program and waits for it, the given window showing that it waits.
  std::function<ProgramWait(QWidget*, const std::string&, const std::vector<std::string>&, int)> startProgram;
};

// The windows the main window shows, created after it and handed over once.
struct StepWindows {
  TFNew_Project* newProject = nullptr;
  TFOpenConf* openConf = nullptr;
  TFAbout* about = nullptr;
  TFSoftOptions* softOptions = nullptr;
  QDialog* parGen = nullptr;        // "Set Communication"
  QDialog* accessEditor = nullptr;  // "Set BACnet Access"
  QDialog* deviceUpdate = nullptr;  // shown after a good compile
  // Every window with texts, in the order a language change reaches them.
  std::vector<ui::LanguageAware*> languageOrder;
};

// The main window: the product, the open configuration and the numbered steps.
class TFRudoridavueFirmWare : public QWidget, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFRudoridavueFirmWare(Workspace& workspace, StringTable& texts, MainWindowServices services,
                        QWidget* parent = nullptr);

  void SetStepWindows(StepWindows windows);

  void Set_Lang() override;
  void Open_Project();
  void Create_New_Project();
  void Update_Device();
  // Every window takes its texts from the table again, and Qt's own texts follow its language.
  void Change_Language();
  // Starts the program and waits for it (at most 150 s) while the windows keep painting. A program
  // still running after the wait is kept until it ends; meanwhile Update_Device compiles nothing.
  ProgramOutcome Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, int tipo);
  // Whether the program an earlier Start_Program left running still runs; looks without waiting.
  bool ProgramStillRunning();

  int Bank_Type = 0;

  ui::TitlePanel* TitlePanel;
  QLabel* L_Begin;
  QFrame* Shape2;  // frames the configuration's name
  QLabel* L_Name_Conf;
  QLabel* L_Name_Conf_L2;
  QLabel* L_Step_1;
  QLabel* L_Step_2;
  QLabel* L_Step_3;
  QLabel* L_Step_4;
  ui::LightButton* Btn_New;
  ui::LightButton* Btn_Open;
  ui::LightButton* Btn_Prm_Gen;
  ui::LightButton* Btn_Set_BACnet_Access;
  ui::LightButton* Btn_CreateBin;
  ui::LightButton* Btn_Info;
  ui::LightButton* Btn_Opz;
  ui::LightButton* Btn_Close;
  QLabel* L_Ruvelo;
  QLabel* LL_Update;
  QTimer* Timer_Update;

 public slots:
  void Btn_Click(QObject* button);
  // One firing of the version-check timer; the check itself runs off the UI thread.
  void Timer_UpdateTimer();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void ShowConfigurationLabels();
  void FitStepColumn();
  void SwitchUpdateTimer();
  void ShowVersionResult(const VersionCheckResult& result);
  bool RefuseWithoutConfiguration();

  Workspace& workspace_;
  StringTable& texts_;
  MainWindowServices services_;
  StepWindows windows_;
  ProgramWait programLeftRunning_;
  std::string programLeftRunningPath_;
  bool timerFired_ = false;
  VersionCheckRunner versionCheck_;
  ui::QtTranslation qtTranslation_;
};

}  // namespace rudoridavu
