/*
 * Runs the update dialog from checking an address to starting the update tool. A ping sets
 * Esegui_Ping from its verdict, Next opens page 2 only while that flag is true, and typing in an
 * address field clears it. Execute gathers the address, folders and ticks into a job, writes it
 * unless there is a refusal, and starts the tool, whose outcome picks the message shown. The ping
 * runs inside its click handler while events are still processed, so checking_ and disabled
 * controls keep a second one from starting.
 */
#include "update/UBootTCP.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "BuildSettings.h"
#include "platform/ProgramStart.h"
#include "text/IpText.h"
#include "ui/Dialogs.h"
#include "ui/LightButton.h"
#include "ui/TitlePanel.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"
#include "update/ReachabilityCheck.h"
#include "update/UpdateToolReport.h"
#include "update/ValidIp.h"

namespace rudoridavu {
namespace {

using ui::Q;

constexpr int kWindowWidth = 350;
constexpr int kWindowHeight = 233;

const QColor kFoundGreen(0, 128, 0);
const QColor kNotFoundRed(255, 0, 0);

QLineEdit* MakeOctetField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(QStringLiteral("0"), parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFixedWidth(44);
  field->setAlignment(Qt::AlignCenter);
  return field;
}

QLabel* MakeLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QCheckBox* MakeBox(const char* name, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  // The boxes start ticked; showEvent leaves them alone, so later showings keep what the user
  // chose.
  box->setChecked(true);
  return box;
}

ui::LightButton* MakeButton(const char* name, QWidget* parent) {
  auto* button = new ui::LightButton(QString::fromLatin1(name), ui::kStepYellow, parent);
  button->setMinimumSize(90, 26);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an address
  // field would then press one.
  button->setAutoDefault(false);
  return button;
}

// The row has no parent until a page layout takes it in and owns it.
QHBoxLayout* Indented(QWidget* box) {
  auto* row = new QHBoxLayout;
  row->addSpacing(22);
  row->addWidget(box);
  return row;
}

}  // namespace

// The order of the body matters: LayOut creates the widgets that the connections, ShowPage and
// Set_Lang then use through raw pointers.
TFBootTCP::TFBootTCP(Workspace& workspace, const StringTable& texts, ProgramLauncher launcher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      workspace_(workspace),
      texts_(texts),
      launcher_(std::move(launcher)),
      systemEcho_(MakeSystemEchoClient(ReadPlainDottedIp)) {
  setObjectName(QStringLiteral("TFBootTCP"));
  ui::ApplyWindowStyle(this);
  // Two nulls point echo_ and clock_ at the dialog's own instances, so both are set before a check
  // can start.
  SetEchoClient(nullptr, nullptr);
  LayOut();

  for (QLineEdit* field : {E_IP1, E_IP2, E_IP3, E_IP4}) {
    // textEdited comes from the user's typing and not from setText, so the fields filled in
    // showEvent do not pass through AddressEdited.
    connect(field, &QLineEdit::textEdited, this, &TFBootTCP::AddressEdited);
  }
  // The last field needs no filter, since a dot typed there has no next field to go to.
  for (QLineEdit* field : {E_IP1, E_IP2, E_IP3}) field->installEventFilter(this);
  connect(Btn_Ping, &QPushButton::clicked, this, &TFBootTCP::Btn_PingClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Btn_Next, &QPushButton::clicked, this, &TFBootTCP::Btn_NextClick);
  connect(Btn_Execute, &QPushButton::clicked, this, &TFBootTCP::Btn_ExecuteClick);

  ShowPage(1);
  Set_Lang();
}

TFBootTCP::~TFBootTCP() = default;

// Every widget is a child of the dialog or of one of its pages, so Qt deletes it with its parent
// and the member pointers own nothing.
void TFBootTCP::LayOut() {
  Title = new ui::TitlePanel(this);

  Page1 = new QWidget(this);
  Page1->setObjectName(QStringLiteral("Page1"));
  L_Insert_IP = MakeLabel("L_Insert_IP", Page1);
  E_IP1 = MakeOctetField("E_IP1", Page1);
  E_IP2 = MakeOctetField("E_IP2", Page1);
  E_IP3 = MakeOctetField("E_IP3", Page1);
  E_IP4 = MakeOctetField("E_IP4", Page1);
  auto* address = new QHBoxLayout;
  address->setSpacing(2);
  for (QLineEdit* field : {E_IP1, E_IP2, E_IP3, E_IP4}) {
    // A dot goes before each field but the first, which gives three dots between four fields.
    if (field != E_IP1) address->addWidget(new QLabel(QStringLiteral("."), Page1));
    address->addWidget(field);
  }
  address->addStretch();
  L_Check = MakeLabel("L_Check", Page1);
  Btn_Ping = MakeButton("Btn_Ping", Page1);
  // The prompts take the width the buttons leave them and wrap a longer translation.
  L_Check->setWordWrap(true);
  L_Insert_IP->setWordWrap(true);
  auto* check = new QHBoxLayout;
  check->addWidget(L_Check, 1);
  check->addWidget(Btn_Ping);
  L_Result = MakeLabel("L_Result", Page1);
  QFont bold = L_Result->font();
  bold.setBold(true);
  L_Result->setFont(bold);
  Btn_Cancel = MakeButton("Btn_Cancel", Page1);
  Btn_Next = MakeButton("Btn_Next", Page1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Btn_Cancel);
  buttons->addWidget(Btn_Next);
  auto* page1 = new QVBoxLayout(Page1);
  page1->setContentsMargins(16, 0, 16, 10);
  page1->setSpacing(4);
  page1->addWidget(L_Insert_IP);
  page1->addLayout(address);
  page1->addLayout(check);
  page1->addWidget(L_Result);
  page1->addStretch();
  page1->addLayout(buttons);

  Page2 = new QWidget(this);
  Page2->setObjectName(QStringLiteral("Page2"));
  L_Options = MakeLabel("L_Options", Page2);
  L_Options->setFont(bold);
  CB_Firmware = MakeBox("CB_Firmware", Page2);
  CB_Read_Firm = MakeBox("CB_Read_Firm", Page2);
  CB_Conf = MakeBox("CB_Conf", Page2);
  CB_Read_Conf = MakeBox("CB_Read_Conf", Page2);
  Btn_Execute = MakeButton("Btn_Execute", Page2);
  auto* execute = new QHBoxLayout;
  execute->addStretch();
  execute->addWidget(Btn_Execute);
  auto* page2 = new QVBoxLayout(Page2);
  page2->setContentsMargins(16, 0, 16, 10);
  page2->setSpacing(2);
  page2->addWidget(L_Options);
  page2->addWidget(CB_Firmware);
  page2->addLayout(Indented(CB_Read_Firm));
  page2->addWidget(CB_Conf);
  page2->addLayout(Indented(CB_Read_Conf));
  page2->addStretch();
  page2->addLayout(execute);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(Title);
  // Both pages share one column. A hidden widget takes no room in a layout, so the page ShowPage
  // leaves visible fills the space under the title.
  layout->addWidget(Page1, 1);
  layout->addWidget(Page2, 1);
}

void TFBootTCP::Set_Lang() {
  setWindowTitle(Q(texts_[Text::UpdateCaption]));
  Title->L_SW_Desc->setText(Q(texts_[Text::UpdateCaption]));
  L_Insert_IP->setText(Q(texts_[Text::UpdateInsertAddress] + " " + DeviceCode));
  L_Check->setText(Q(texts_[Text::UpdateCheckConnection]));
  Btn_Ping->setText(Q(texts_[Text::UpdatePing]));
  Btn_Cancel->setText(Q(texts_[Text::UpdateCancel]));
  Btn_Next->setText(Q(texts_[Text::UpdateNext]));
  L_Options->setText(Q(texts_[Text::UpdateOptions]));
  CB_Firmware->setText(Q(texts_[Text::UpdateFirmware]));
  CB_Read_Firm->setText(Q(texts_[Text::UpdateReadFirmware]));
  CB_Conf->setText(Q(texts_[Text::UpdateConfiguration]));
  CB_Read_Conf->setText(Q(texts_[Text::UpdateReadConfiguration]));
  Btn_Execute->setText(Q(texts_[Text::UpdateExecute]));
  // Comes last, because the widths it measures depend on the caption and texts just set.
  FitWidthToTexts();
}

// The window keeps its width while its texts fit; a longer caption on the title bar, or a longer text in
// it, widens it up to the width of the screen.
void TFBootTCP::FitWidthToTexts() {
  // Both pages are measured, the hidden one too, so the width need not change when the user moves
  // on to page 2.
  const int widest =
      std::max({kWindowWidth, ui::MessageBoxWidthForTitle(windowTitle(), ui::TitleBarFont(), 0),
                Title->minimumSizeHint().width(), Page1->minimumSizeHint().width(), Page2->minimumSizeHint().width()});
  const QRect screen = ui::AvailableScreenArea(this);
  const int room = screen.width() - ui::FrameSize(this).width();
  // On a screen 1000 wide with a frame of 16, room is 984: a widest of 1200 is cut to 984, one of
  // 400 stays. Without a screen the area is empty and room would be negative, so widest is taken
  // as it is.
  setFixedSize(screen.isEmpty() ? widest : std::min(widest, room), kWindowHeight);
}

// Client and clock are replaced independently. The dialog does not own what is passed in, so it
// must stay alive for as long as checks may use it.
void TFBootTCP::SetEchoClient(EchoClient* client, Clock* clock) {
  echo_ = client != nullptr ? client : systemEcho_.get();
  clock_ = clock != nullptr ? clock : &systemClock_;
}

std::string TFBootTCP::AddressText() const {
  return JoinIpParts({ui::S(E_IP1->text()), ui::S(E_IP2->text()), ui::S(E_IP3->text()), ui::S(E_IP4->text())});
}

UpdateChoices TFBootTCP::Choices() const {
  return {CB_Firmware->isChecked(), CB_Read_Firm->isChecked(), CB_Conf->isChecked(), CB_Read_Conf->isChecked()};
}

// Any number other than 1 or 2 would hide both pages.
void TFBootTCP::ShowPage(int page) {
  Page1->setVisible(page == 1);
  Page2->setVisible(page == 2);
}

void TFBootTCP::ShowResult(int slot, bool good) {
  // The palette is copied and one role changed, so the label keeps its other colours.
  QPalette palette = L_Result->palette();
  palette.setColor(QPalette::WindowText, good ? kFoundGreen : kNotFoundRed);
  L_Result->setPalette(palette);
  L_Result->setText(Q(texts_[slot]));
}

void TFBootTCP::SetChecking(bool checking) {
  checking_ = checking;
  // The address stays as checked, and no second check or "Next" starts meanwhile.
  for (QWidget* control : std::initializer_list<QWidget*>{Btn_Ping, Btn_Next, E_IP1, E_IP2, E_IP3, E_IP4}) {
    control->setEnabled(!checking);
  }
}

void TFBootTCP::AddressEdited() {
  // A check speaks for the address it was made with only.
  Esegui_Ping = false;
  L_Result->clear();
}

void TFBootTCP::Btn_PingClick() {
  // This slot is public and can be called without the button, so disabling Btn_Ping alone would
  // not stop a nested check.
  if (checking_) return;
  // The old result is dropped before the wait, so Esegui_Ping cannot hold an earlier success while
  // the new check runs.
  Esegui_Ping = false;
  PingStatus = kPingNone;
  L_Result->clear();
  SetChecking(true);
  // This call returns only when the check is over, which can take a little more than
  // kCheckDuration, as a try begun in time is still finished.
  const ReachabilityResult result = CheckReachability(*echo_, AddressText(), *clock_, [this] {
    // Handles pending events for at most about 5 ms in each wait step, so the window can repaint
    // and be closed during the check.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return isVisible();  // closed meanwhile: nobody waits for the answer
  });
  SetChecking(false);
  PingStatus = result.PingStatus;
  // A check given up by closing the window comes back as NotFound, so it leaves the flag false.
  Esegui_Ping = result.verdict == PingVerdict::Found;
  ShowResult(VerdictSlot(result.verdict), Esegui_Ping);
}

void TFBootTCP::Btn_NextClick() {
  if (!Esegui_Ping) {
    ui::ShowError(this, Q(texts_[Text::UpdateNotInNetwork]));
    return;
  }
  ShowPage(2);
  // The address is remembered only once it has passed the check; showEvent fills the fields from
  // it the next time.
  workspace_.LastIpAddress = AddressText();
}

void TFBootTCP::Btn_ExecuteClick() {
  // The job is built once, so the refusal checks and the written file see the same address,
  // folders and ticks.
  const UpdateJob job{AddressText(), workspace_.MasterDir, workspace_.ActiveProjectDir, Choices()};
  const std::string refusal = ExecuteRefusal(job);
  if (!refusal.empty()) {
    ui::ShowError(this, Q(refusal));
    return;
  }
  if (const Outcome written = WriteUpdateJob(UpdateJobPath(workspace_.AppDir), job); !written.ok) {
    // The tool must never run an earlier job.
    ui::ShowError(this, Q(written.reason));
    return;
  }
  // Without a start function the job file is still written, but nothing is run and no message
  // appears.
  if (!launcher_.start) return;
  const std::string tool = UpdateToolPath(workspace_.AppDir);
  ShowUpdateToolVerdict(UpdateToolRunVerdict(texts_, tool, launcher_.start(tool, {}, kProgramShown)));
}

// "Done" and "gave up waiting" never look alike: each end of the run has its own message.
void TFBootTCP::ShowUpdateToolVerdict(const UpdateToolVerdict& verdict) {
  // There is no default case, so a compiler can warn when a new end is added without a message.
  switch (verdict.end) {
    case UpdateToolEnd::Failed:
      ui::ShowError(this, Q(verdict.text));
      return;
    case UpdateToolEnd::LeftRunning:
      ui::ShowWarning(this, Q(verdict.text));
      return;
    case UpdateToolEnd::Succeeded:
      ui::ShowInformation(this, Q(verdict.text));
      return;
  }
}

std::string TFBootTCP::ExecuteRefusal(const UpdateJob& job) {
  // The running tool still reads the job file; a second copy would fight it for the device.
  if (launcher_.stillRunning && launcher_.stillRunning()) return texts_[Msg::UpdateToolStillRunning];
  if (const std::vector<std::string> missing = MissingFirmwareImages(job); !missing.empty()) {
    return FirmwareMissingText(texts_, job.masterDir, missing);
  }
  return BankFilesRefusal(texts_, job);
}

void TFBootTCP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from the task bar is not a new showing
  ShowPage(1);
  L_Result->clear();
  IpParts parts;
  // Without a remembered address, or with one Valid_IP rejects, the fields keep what they hold, at
  // first the "0" from MakeOctetField.
  if (!workspace_.LastIpAddress.empty() && Valid_IP(workspace_.LastIpAddress, parts)) {
    E_IP1->setText(Q(parts.ip1));
    E_IP2->setText(Q(parts.ip2));
    E_IP3->setText(Q(parts.ip3));
    E_IP4->setText(Q(parts.ip4));
  }
  // Filling the fields by code does not clear the flag, so it is cleared here: each new showing
  // needs a new check.
  Esegui_Ping = false;
}

// Makes a typed dot move on to the next address field: typing 192.168. from the first field puts
// 192 and 168 in the first two and leaves the focus in the third.
bool TFBootTCP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
    QLineEdit* next = watched == E_IP1 ? E_IP2 : watched == E_IP2 ? E_IP3 : watched == E_IP3 ? E_IP4 : nullptr;
    if (next != nullptr) {
      // With the Tab reason a line edit selects its whole text on getting the focus, so the next
      // digit replaces the old number.
      if (next->isEnabled() && next->isVisible()) next->setFocus(Qt::TabFocusReason);
      // Returning true swallows the key, so the dot does not end up in the field's text.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace rudoridavu
