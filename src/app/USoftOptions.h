#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/UVersionCheckRunner.h"
#include "i18n/StringTable.h"
#include "ui/LanguageAware.h"
#include "workspace/Workspace.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace rudoridavu {

namespace ui {
class TitlePanel;
}

// The software options: language, internet access and the version check, and
// the two table-editing preferences. OK hands the choices to the workspace;
// the caller then saves the settings and sets its update timer.
class TFSoftOptions : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  // checkVersion answers whether a newer version is published, or why it could
  // not ask; it runs on a worker thread. changeLanguage makes every window take its texts again
  // (this one included) after a language was loaded. downloadPage is where
  // the "new version" link leads.
  TFSoftOptions(Workspace& workspace, StringTable& texts, VersionCheck checkVersion,
                std::function<void()> changeLanguage, QString downloadPage, QWidget* parent = nullptr);

  // Opens the link's target; the system's default handler unless replaced.
  void SetUrlOpener(std::function<void(const QString&)> opener);

  void Set_Lang() override;

  void FormShow();
  void Create_Lang_List();
  void Update_Lang_Page(int Num_Page);
  void Update_CheckBox();

  int Show_Page = 1;
  std::vector<std::string> SL_Languages;
  std::string Language_In_Use;

  ui::TitlePanel* Title;
  QTabWidget* PC_Options;
  QWidget* TS_Language;
  QWidget* TS_Con_Options;
  QWidget* TS_Soft_Settings;
  QLabel* L_Sel_Lang;
  std::array<QLabel*, 6> I_L{};  // I_L1 … I_L6
  std::array<QLabel*, 6> L_L{};  // L_L1 … L_L6
  QLabel* L_Page_Lang;
  QLabel* L_No_Lang;  // shown instead of the slots and the paging when the folder holds no language file
  QPushButton* Btn_Prev;
  QPushButton* Btn_Next;
  QCheckBox* CB_En_Con;
  QCheckBox* CB_Update;
  QPushButton* Btn_Check_Update;
  QLabel* LL_Check_Update;
  QCheckBox* CB_Soft_Set_Jump_Table;
  QCheckBox* CB_DoubleClick_Auto_Size;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;

 public slots:
  // A click on the picture or name of slot 1 to 6.
  void LangClick(int slot);
  // Both paging buttons: Next moves on, Previous moves back, each only while there is a page.
  void Btn_NextClick(const QPushButton* sender);
  void Btn_OKClick();
  void Btn_Check_UpdateClick();
  void CB_En_ConClick();
  void LL_Check_UpdateLinkClick(const QString& link);

 signals:
  // The version check asked for by the button has answered.
  void VersionCheckDone(bool newer);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class CheckResult { None, Newer, Current, Failed };

  QWidget* MakeLanguagePage();
  QWidget* MakeConnectionPage();
  QWidget* MakeSettingsPage();
  void ShowCheckResult();
  void CheckFinished(const VersionCheckResult& result);

  Workspace& workspace_;
  StringTable& texts_;
  std::function<void()> changeLanguage_;
  std::function<void(const QString&)> openUrl_;
  QString downloadPage_;
  VersionCheckRunner versionCheck_;
  CheckResult checkResult_ = CheckResult::None;
  std::string checkFailure_;  // the reason of the last check that failed
};

}  // namespace rudoridavu
