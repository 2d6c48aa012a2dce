#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "platform/Clock.h"
#include "platform/IcmpEcho.h"
#include "platform/ProgramStart.h"
#include "ui/LanguageAware.h"
#include "update/UpdateJob.h"
#include "update/UpdateToolReport.h"
#include "workspace/Workspace.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rudoridavu {

namespace ui {
class TitlePanel;
}

// The main window's launcher as the update window uses it.
struct ProgramLauncher {
  // Start_Program: program file, arguments, show mode; how the program stands after the wait.
  std::function<ProgramOutcome(const std::string&, const std::vector<std::string>&, int)> start;
  // Whether a program that an earlier start left running still runs; never waits.
  std::function<bool()> stillRunning;
};

// The last step of "Update Device". Page 1 takes the converter's address and
// checks that it answers; page 2 lets the user choose what to write, writes the
// job file beside the update tool and starts the tool, saying so when the tool
// cannot run or fails. The four boxes keep the user's choice for as long as the
// window lives.
class TFBootTCP : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFBootTCP(Workspace& workspace, const StringTable& texts, ProgramLauncher launcher, QWidget* parent = nullptr);
  ~TFBootTCP() override;

  void Set_Lang() override;

  // Tests check against their own client and clock; null puts the system's back.
  void SetEchoClient(EchoClient* client, Clock* clock);

  // The four address fields joined with ".", as typed.
  std::string AddressText() const;
  UpdateChoices Choices() const;

  int PingStatus = 0;
  bool Esegui_Ping = false;

  ui::TitlePanel* Title;
  QWidget* Page1;
  QWidget* Page2;
  QLabel* L_Insert_IP;
  QLineEdit* E_IP1;
  QLineEdit* E_IP2;
  QLineEdit* E_IP3;
  QLineEdit* E_IP4;
  QLabel* L_Check;
  QPushButton* Btn_Ping;
  QLabel* L_Result;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_Next;
  QLabel* L_Options;
  QCheckBox* CB_Firmware;
  QCheckBox* CB_Read_Firm;
  QCheckBox* CB_Conf;
  QCheckBox* CB_Read_Conf;
  QPushButton* Btn_Execute;

 public slots:
  void Btn_PingClick();
  void Btn_NextClick();
  void Btn_ExecuteClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void ShowPage(int page);
  void FitWidthToTexts();
  void ShowResult(int slot, bool good);
  void SetChecking(bool checking);
  void AddressEdited();
  void ShowUpdateToolVerdict(const UpdateToolVerdict& verdict);
  // The refusal that keeps Execute from writing the job and starting the tool; empty when it may.
  std::string ExecuteRefusal(const UpdateJob& job);

  Workspace& workspace_;
  const StringTable& texts_;
  ProgramLauncher launcher_;
  std::unique_ptr<EchoClient> systemEcho_;
  SteadyClock systemClock_;
  EchoClient* echo_ = nullptr;
  Clock* clock_ = nullptr;
  bool checking_ = false;
};

}  // namespace rudoridavu
