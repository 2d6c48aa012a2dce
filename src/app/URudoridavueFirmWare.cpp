/*
 * Runs the main window: it leads the user from choosing a configuration through its settings to
 * compiling it and updating the device. Clicks on the buttons meet in Btn_Click, which opens the
 * matching window or starts the work, and the labels are then refreshed from the workspace, which
 * holds the open configuration. The step windows arrive through SetStepWindows after construction;
 * until then their pointers are null and the clicks that need them open nothing. Beside this, a
 * timer starts version checks in the background, and a program that outlasts its wait is kept so
 * that no compile replaces its files.
 */
#include "app/URudoridavueFirmWare.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>

#include <utility>

#include "BuildSettings.h"
#include "app/UAbout.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/VersionCheck.h"
#include "compiler/CompileChecks.h"
#include "compiler/CompileProject.h"
#include "ui/Dialogs.h"
#include "ui/ProjectFileSave.h"
#include "ui/TextFit.h"
#include "ui/UiStyle.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

using ui::Q;

// The steps' names stand at 16, their buttons from 80, 170 wide, Open 8 beside New.
constexpr int kStepNameLeft = 16;
// This is the least left edge of the step column; FitStepColumn moves it right when a step name
// needs more room.
constexpr int kStepColumnLeft = 80;
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonGap = 8;
constexpr int kNameIndent = 7;  // the configuration's name inside its frame

QLabel* MakeLabel(const char* name, QWidget* parent, int left, int top, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

ui::LightButton* MakeButton(const char* name, const QColor& light, QWidget* parent, QRect place) {
  auto* button = new ui::LightButton(QString::fromLatin1(name), light, parent);
  button->setGeometry(place);
  return button;
}

// Gives one heading line followed by one line per written file with its path and size.
QString BankFilesSummary(const StringTable& texts, const BankFilesReport& report) {
  std::string summary = texts[Msg::CompiledInto];
  for (const BankFileWrite& file : report.files) {
    summary += '\n';
    summary += texts.Fill(Msg::CompiledFile, {file.path, std::to_string(file.size)});
  }
  return Q(summary);
}

}  // namespace

// The version check takes its function from the member services_, since the parameter has been
// moved from by then. This needs services_ to stay declared before versionCheck_, because members
// are initialised in the order of their declaration.
TFRudoridavueFirmWare::TFRudoridavueFirmWare(Workspace& workspace, StringTable& texts, MainWindowServices services,
                                             QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      texts_(texts),
      services_(std::move(services)),
      versionCheck_(this, services_.checkVersion) {
  setObjectName(QStringLiteral("TFRudoridavueFirmWare"));
  ui::ApplyWindowStyle(this);
  setWindowTitle(QString::fromUtf8(WindowTitle));
  setFixedSize(694, 396);
  // Must come before the timer and the texts, which use the widgets made here.
  LayOut();

  Timer_Update = new QTimer(this);
  Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
  // Set before SwitchUpdateTimer, which starts the timer with whatever interval it has.
  Timer_Update->setInterval(kFirstVersionCheck);
  connect(Timer_Update, &QTimer::timeout, this, &TFRudoridavueFirmWare::Timer_UpdateTimer);
  SwitchUpdateTimer();
  qtTranslation_.Follow(texts_.Language());
  Set_Lang();
}

void TFRudoridavueFirmWare::LayOut() {
  TitlePanel = new ui::TitlePanel(this);
  TitlePanel->setGeometry(0, 0, 500, 64);
  TitlePanel->L_SW_Desc->setText(QString::fromUtf8(SoftwareDescription));

  L_Begin = MakeLabel("L_Begin", this, 16, 84, true);
  Shape2 = new QFrame(this);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setFrameShape(QFrame::Box);
  Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid silver; }"));
  Shape2->setGeometry(80, 70, 348, 36);
  L_Name_Conf = MakeLabel("L_Name_Conf", this, 87, 75, false);
  L_Name_Conf_L2 = MakeLabel("L_Name_Conf_L2", this, 87, 88, false);

  // Step rows are 44 apart and a name stands 16 below the top of its buttons: step 2 has its
  // button at 156 and its name at 172.
  L_Step_1 = MakeLabel("L_Step_1", this, 16, 128, true);
  L_Step_2 = MakeLabel("L_Step_2", this, 16, 172, true);
  L_Step_3 = MakeLabel("L_Step_3", this, 16, 216, true);
  L_Step_4 = MakeLabel("L_Step_4", this, 16, 260, true);

  Btn_New = MakeButton("Btn_New", ui::kStepBlue, this, {80, 112, kStepButtonWidth, 36});
  Btn_Open =
      MakeButton("Btn_Open", ui::kStepBlue, this, {80 + kStepButtonWidth + kStepButtonGap, 112, kStepButtonWidth, 36});
  Btn_Prm_Gen = MakeButton("Btn_Prm_Gen", ui::kStepYellow, this, {80, 156, kStepButtonWidth, 36});
  Btn_Set_BACnet_Access = MakeButton("Btn_Set_BACnet_Access", ui::kStepYellow, this, {80, 200, kStepButtonWidth, 36});
  Btn_CreateBin = MakeButton("Btn_CreateBin", ui::kStepBlue, this, {80, 244, kStepButtonWidth, 36});

  auto* Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::HLine);
  Shape1->setGeometry(10, 295, 674, 1);

  Btn_Info = MakeButton("Btn_Info", ui::kStepYellow, this, {516, 8, 50, 50});
  Btn_Opz = MakeButton("Btn_Opz", ui::kStepYellow, this, {574, 8, 50, 50});
  Btn_Close = MakeButton("Btn_Close", ui::kStepYellow, this, {632, 8, 50, 50});
  Btn_Info->setText(QStringLiteral("i"));
  Btn_Opz->setText(QString::fromUtf8("\xE2\x9A\x99"));
  Btn_Close->setText(QString::fromUtf8("\xE2\x9C\x95"));
  // The style sheet is changed by a literal text match, so it must contain exactly "text-align:
  // left;" for the symbols to be centred; with any other spelling replace changes nothing.
  for (ui::LightButton* button : {Btn_Info, Btn_Opz, Btn_Close}) {
    QFont font = button->font();
    font.setPixelSize(22);
    button->setFont(font);
    button->setStyleSheet(
        button->styleSheet().replace(QStringLiteral("text-align: left;"), QStringLiteral("text-align: center;")));
  }

  for (ui::LightButton* button :
       {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_Set_BACnet_Access, Btn_CreateBin, Btn_Info, Btn_Opz, Btn_Close}) {
    connect(button, &QPushButton::clicked, this, [this, button] { Btn_Click(button); });
  }

  L_Ruvelo = MakeLabel("L_Ruvelo", this, 565, 260, true);
  // Shortened for display; a click opens the address that HomePageUrl makes from the full one.
  L_Ruvelo->setText(QString::fromUtf8(build::kMakerUrl).remove(QStringLiteral("https://")));
  L_Ruvelo->setCursor(Qt::PointingHandCursor);
  L_Ruvelo->adjustSize();
  // Right-aligned with a margin of 16, which needs the size from adjustSize: a label 100 wide in
  // the 694 wide window starts at 578.
  L_Ruvelo->move(width() - L_Ruvelo->width() - 16, 260);
  L_Ruvelo->installEventFilter(this);

  LL_Update = MakeLabel("LL_Update", this, 208, 19, false);
  LL_Update->resize(294, 17);
  // Rich text makes the anchor set by ShowVersionResult clickable, and its target comes back
  // through linkActivated.
  LL_Update->setTextFormat(Qt::RichText);
  LL_Update->hide();
  connect(LL_Update, &QLabel::linkActivated, this, [this](const QString& target) {
    if (services_.openUrl) services_.openUrl(target);
  });
}

void TFRudoridavueFirmWare::SetStepWindows(StepWindows windows) { windows_ = std::move(windows); }

void TFRudoridavueFirmWare::Set_Lang() {
  L_Begin->setText(Q(texts_[Text::Begin]));
  const std::pair<QLabel*, Text> steps[] = {
      {L_Step_1, Text::Step1}, {L_Step_2, Text::Step2}, {L_Step_3, Text::Step3}, {L_Step_4, Text::Step4}};
  for (const auto& [label, text] : steps) label->setText(Q(texts_[text]));
  Btn_Info->setToolTip(Q(texts_[Text::InformationHint]));
  Btn_Opz->setToolTip(Q(texts_[Text::OptionsHint]));
  Btn_Close->setToolTip(Q(texts_[Text::CloseHint]));
  Btn_New->setText(Q(texts_[Text::NewConfiguration]));
  Btn_Open->setText(Q(texts_[Text::OpenConfiguration]));
  Btn_CreateBin->setText(Q(texts_[Text::UpdateDevice]));
  Btn_Prm_Gen->setText(Q(texts_[Text::SetCommunication]));
  Btn_Set_BACnet_Access->setText(Q(texts_[Text::SetBACnetAccess]));
  // The names get their new widths before FitStepColumn measures them, and the button texts are
  // already set for the same reason.
  for (QLabel* label : {L_Begin, L_Step_1, L_Step_2, L_Step_3, L_Step_4}) label->adjustSize();
  FitStepColumn();
  ShowConfigurationLabels();
}

// The step buttons stand right of the widest step name, and each is as wide
// as its text when that is wider than its place; the Open button keeps its gap
// beside the New one, the configuration's frame stays over the buttons.
void TFRudoridavueFirmWare::FitStepColumn() {
  int widestName = 0;
  for (QLabel* label : {L_Begin, L_Step_1, L_Step_2, L_Step_3, L_Step_4})
    widestName = std::max(widestName, label->width());
  // A widest name of 60 gives 16 + 60 + 8 = 84, so the column moves to 84; up to a width of 56 it
  // stays at 80.
  const int left = std::max(kStepColumnLeft, kStepNameLeft + widestName + kStepButtonGap);
  Shape2->move(left, Shape2->y());
  for (QLabel* label : {L_Name_Conf, L_Name_Conf_L2}) label->move(left + kNameIndent, label->y());
  for (ui::LightButton* button : {Btn_New, Btn_Open, Btn_Prm_Gen, Btn_Set_BACnet_Access, Btn_CreateBin}) {
    button->setGeometry(left, button->y(), ui::ButtonWidthFor(button, kStepButtonWidth), button->height());
  }
  // The loop put Open at the left edge like the others, so it is moved once New has its final
  // width: with New at 80 and 170 wide, Open starts at 258.
  Btn_Open->move(Btn_New->x() + Btn_New->width() + kStepButtonGap, Btn_Open->y());
}

void TFRudoridavueFirmWare::ShowConfigurationLabels() {
  if (workspace_.IsConfigurationOpen()) {
    L_Name_Conf->setText(Q(texts_[Text::OpenedConfiguration]));
    L_Name_Conf_L2->setText(Q(workspace_.ActiveProjectName));
  } else {
    L_Name_Conf->setText(Q(texts_[Text::NoConfigurationOpened]));
    L_Name_Conf_L2->setText(Q(texts_[Text::NoConfigurationHint]));
  }
  L_Name_Conf->adjustSize();
  L_Name_Conf_L2->adjustSize();
}

// Returns true when the action must stop, after telling the user why.
bool TFRudoridavueFirmWare::RefuseWithoutConfiguration() {
  if (workspace_.IsConfigurationOpen()) return false;
  ui::ShowError(this, Q(texts_[Text::ProjectNotValid]));
  return true;
}

// Buttons that work without a configuration are handled first; those below the refusal check need
// an open one.
void TFRudoridavueFirmWare::Btn_Click(QObject* button) {
  if (button == Btn_New) return Create_New_Project();
  if (button == Btn_Open) return Open_Project();
  if (button == Btn_Close) {
    close();
    return;
  }
  if (button == Btn_Info) {
    if (windows_.about != nullptr) ui::RunModal(windows_.about);
    return;
  }
  if (button == Btn_Opz) {
    if (windows_.softOptions == nullptr || ui::RunModal(windows_.softOptions) != QDialog::Accepted) return;
    std::string error;
    // A failed save is reported, yet the timer is still switched, as the options accepted in
    // memory apply to this run anyway.
    if (!workspace_.Save_Setting(error)) ui::ShowError(this, Q(error));
    SwitchUpdateTimer();
    return;
  }
  if (RefuseWithoutConfiguration()) return;
  if (button == Btn_Prm_Gen) {
    if (windows_.parGen != nullptr) ui::RunModal(windows_.parGen);
  } else if (button == Btn_Set_BACnet_Access) {
    if (windows_.accessEditor != nullptr) ui::RunModal(windows_.accessEditor);
  } else if (button == Btn_CreateBin) {
    Update_Device();
  }
}

void TFRudoridavueFirmWare::Create_New_Project() {
  // The dialog has already created and opened the configuration when it returns Accepted, so just
  // the labels are left to refresh.
  if (windows_.newProject == nullptr || ui::RunModal(windows_.newProject) != QDialog::Accepted) return;
  ShowConfigurationLabels();
}

void TFRudoridavueFirmWare::Open_Project() {
  if (windows_.openConf == nullptr || ui::RunModal(windows_.openConf) != QDialog::Accepted) return;
  OpenConfiguration(workspace_, windows_.openConf->Name_Conf);
  ShowConfigurationLabels();
}

// Compiles the open configuration and, if that succeeds, goes on to the device update. The project
// lock is held from before the check until the banks are written, so that what was checked is what
// gets compiled.
void TFRudoridavueFirmWare::Update_Device() {
  // The tool left running may still read the bank files: they are not replaced under it.
  if (ProgramStillRunning()) {
    ui::ShowError(this, Q(texts_.Fill(Msg::UpdateToolBusyNoCompile, {programLeftRunningPath_})));
    return;
  }
  std::optional<ProjectLock> hold = ui::HoldProjectForWindow(this, texts_, workspace_.ActiveProjectDir);
  if (!hold) return;
  // Nothing the editors' OK would refuse is compiled or handed to the device.
  if (const std::optional<std::string> refusal = CheckBeforeCompile(workspace_.ActiveProjectDir, texts_).Refusal()) {
    // Released before the message box, which may stay open for as long as the user likes.
    hold.reset();
    ui::ShowError(this, Q(*refusal));
    return;
  }
  BanksCreated banks = CreateBanks(workspace_.ActiveProjectDir, texts_);
  // Let go before the update: the device update window may stay open for minutes.
  hold.reset();
  // An unreadable project file leaves the earlier Bank_Type in place; a compile that fails later
  // still updates it.
  if (banks.verdict != BanksVerdict::ProjectFileUnreadable) Bank_Type = banks.bankType;
  if (!banks.outcome.ok) {
    ui::ShowError(this, Q(banks.outcome.reason));
    return;
  }
  if (windows_.deviceUpdate != nullptr) {
    ui::RunModal(windows_.deviceUpdate);
  } else {
    // With no update window set, the user gets the list of written files instead.
    ui::ShowInformation(this, BankFilesSummary(texts_, banks.files));
  }
}

// Qt's own texts are switched first, then the windows in their given order, which includes this
// one when ApplicationWindows has filled the list.
void TFRudoridavueFirmWare::Change_Language() {
  qtTranslation_.Follow(texts_.Language());
  for (ui::LanguageAware* window : windows_.languageOrder) window->Set_Lang();
}

void TFRudoridavueFirmWare::SwitchUpdateTimer() {
  if (workspace_.UpdateTimerWanted()) {
    // Starting a running timer would begin its interval again, so accepting the options repeatedly
    // would keep putting off the check.
    if (!Timer_Update->isActive()) Timer_Update->start();  // keeps the interval it has
  } else {
    Timer_Update->stop();
  }
}

void TFRudoridavueFirmWare::Timer_UpdateTimer() {
  // Stopped while the check runs, so that a slow answer is not overtaken by the next firing;
  // ShowVersionResult starts it again.
  Timer_Update->stop();
  versionCheck_.Start([this](const VersionCheckResult& result) { ShowVersionResult(result); });
}

// A check in the background never interrupts the user: a failed one shows no link, as "no newer version" does.
void TFRudoridavueFirmWare::ShowVersionResult(const VersionCheckResult& result) {
  if (result.newer) {
    // Both values are filled in by one call, so a percent sign in the address is not taken for a
    // placeholder. The text is escaped because the label reads it as HTML.
    LL_Update->setText(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(Q(DownloadPageUrl(build::kMakerUrl)), Q(texts_[Text::NewVersionAvailable]).toHtmlEscaped()));
    LL_Update->show();
  } else {
    LL_Update->hide();
  }
  // The first result, good or bad, changes the timer from the first interval to the later one. The
  // wish is read again because the options may have changed during the check.
  Timer_Update->setInterval(kLaterVersionChecks);
  if (workspace_.UpdateTimerWanted()) Timer_Update->start();
}

ProgramOutcome TFRudoridavueFirmWare::Start_Program(const std::string& NomeSW,
                                                    const std::vector<std::string>& Parameter, int tipo) {
  // Without a starter the caller gets a default outcome.
  if (!services_.startProgram) return {};
  ProgramWait program = services_.startProgram(this, NomeSW, Parameter, tipo);
  const ProgramOutcome outcome = CheckProgram(program);
  if (outcome.result == WaitResult::StillRunning) {
    // The outcome is taken before the move, as program is given up here. The path is kept for the
    // message with which Update_Device refuses to compile.
    programLeftRunning_ = std::move(program);
    programLeftRunningPath_ = NomeSW;
  }
  return outcome;
}

// Also asked when nothing was left running, so it relies on CheckProgram not reporting a default
// ProgramWait as StillRunning.
bool TFRudoridavueFirmWare::ProgramStillRunning() {
  if (CheckProgram(programLeftRunning_).result == WaitResult::StillRunning) return true;
  // Drops the ended program, so later calls find an empty wait again. The old path may stay, as it
  // is read just after this method has returned true.
  programLeftRunning_ = ProgramWait();
  return false;
}

bool TFRudoridavueFirmWare::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of any mouse button over the address label, and consumes that event even
  // when no opener is set.
  if (watched == L_Ruvelo && event->type() == QEvent::MouseButtonRelease) {
    if (services_.openUrl) services_.openUrl(Q(HomePageUrl(build::kMakerUrl)));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFRudoridavueFirmWare::closeEvent(QCloseEvent* event) {
  std::string error;
  // A failed save is shown but does not keep the window open: the event is accepted either way.
  if (!workspace_.Save_Setting(error)) ui::ShowError(this, Q(error));
  event->accept();
}

}  // namespace rudoridavu
