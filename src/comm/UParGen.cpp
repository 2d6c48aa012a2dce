#include "comm/UParGen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QValidator>
#include <algorithm>

#include "comm/CommValidation.h"
#include "comm/ParGenFile.h"
#include "comm/SettingRanges.h"
#include "ui/Dialogs.h"
#include "ui/LightButton.h"
#include "ui/ProjectFileSave.h"
#include "ui/TextFit.h"
#include "ui/TitlePanel.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"

namespace rudoridavu {
namespace {

// The control of each setting, in the order of CommSetting.
constexpr std::array<const char*, kCommSettingCount> kControlNames = {
    "CB_BACnet_Type",
    "E_IP1",
    "E_IP2",
    "E_IP3",
    "E_IP4",
    "E_SM1",
    "E_SM2",
    "E_SM3",
    "E_SM4",
    "CB_EN_GAT",
    "E_GAT1",
    "E_GAT2",
    "E_GAT3",
    "E_GAT4",
    "E_PORT",
    "E_BACnet_Name_Station",
    "E_BACnet_Dev_Ide",
    "E_BACnet_TO_Poll",
    "E_BACnet_Send_IAm",
    "CB_BACnet_Ser_Baud",
    "CB_BACnet_Ser_Parity",
    "E_BACnet_Ser_Name_Station",
    "E_BACnet_Ser_ID",
    "E_BACnet_Ser_MaxMaster",
    "E_BACnet_Ser_MaxInfoFrames",
    "E_BACnetSer_Dev_Ide",
    "E_Ms_IP1",
    "E_Ms_IP2",
    "E_Ms_IP3",
    "E_Ms_IP4",
    "E_Ms_SM1",
    "E_Ms_SM2",
    "E_Ms_SM3",
    "E_Ms_SM4",
    "CB_Ms_EN_GAT",
    "E_Ms_GAT1",
    "E_Ms_GAT2",
    "E_Ms_GAT3",
    "E_Ms_GAT4",
    "E_Port_Modbus_TCP_Slave",
};

constexpr int kClientWidth = 312;
constexpr int kBoxLeft = 8;
constexpr int kBoxWidth = kClientWidth - 2 * kBoxLeft;
constexpr int kBoxSpacing = 6;
constexpr int kTypeBoxTop = 70;
constexpr int kCollapsedHeight = 26;
constexpr int kTypeBoxHeight = 57;
constexpr int kIpBoxHeight = 380;
constexpr int kEthernetUpdateHeight = 190;
constexpr int kSerialBoxHeight = 283;
constexpr int kModbusBoxHeight = 224;
constexpr int kButtonGap = 13;
constexpr int kClientBelowModbus = 54;
// However low the screen, the buttons and a strip of the boxes stay.
constexpr int kLowestClientHeight = kClientBelowModbus + kTypeBoxTop + kTypeBoxHeight;

constexpr int kFieldHeight = 21;
constexpr int kLabelX = 10;
constexpr int kFieldX = 150;
constexpr int kFieldWidth = 136;
constexpr int kOctetWidth = 40;
// A label above a row of fields spans the row.
constexpr int kRowWidth = kFieldX + kFieldWidth - kLabelX;
constexpr int kOctetStep = 54;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;

// Typed letters become lower case and the name takes no more than kLongestDeviceName
// characters: what is typed or pasted beyond that is cut off where it went in.
// A loaded name is shown as it stands and can still be shortened.
class DeviceNameValidator : public QValidator {
 public:
  explicit DeviceNameValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {
    // The edit holds the new text already while it is validated, so the length it had is kept here.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text.size(); });
  }

  State validate(QString& input, int& position) const override {
    input = input.toLower();
    const qsizetype limit = std::max(static_cast<qsizetype>(kLongestDeviceName), accepted_);
    const qsizetype excess = input.size() - limit;
    if (excess <= 0) return Acceptable;
    // A name set by the window (not typed) is left as it stands, however long.
    if (!edit_->isModified()) return Invalid;
    // The cursor stands just after the inserted text; its tail is what does not fit.
    const qsizetype cut = std::clamp<qsizetype>(position - excess, 0, limit);
    input.remove(cut, excess);
    position = int(cut);
    return Acceptable;
  }

 private:
  const QLineEdit* edit_;
  qsizetype accepted_ = 0;
};

void Place(QWidget* widget, int x, int y, int width, int height) { widget->setGeometry(x, y, width, height); }

}  // namespace

TFParGen::TFParGen(Workspace& workspace, const StringTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      workspace_(workspace),
      texts_(texts) {
  setObjectName(QStringLiteral("TFParGen"));
  ui::ApplyWindowStyle(this);

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("SB_GroupBoxs"));
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page_ = new QWidget;
  scrollBox_->setWidget(page_);

  Title = new ui::TitlePanel(page_);
  Place(Title, 0, 0, kClientWidth, 64);

  GB_BACnet_Type = MakeBox(TypeBox, "GB_BACnet_Type");
  GB_BACnet = MakeBox(IpBox, "GB_BACnet");
  GB_BACnet_Serial = MakeBox(SerialBox, "GB_BACnet_Serial");
  GB_Modbus_TCP_Slave = MakeBox(ModbusBox, "GB_Modbus_TCP_Slave");

  // BACnet type
  QLabel* typeLabel = MakeLabel("L_BACnet_Type", 405, GB_BACnet_Type, kLabelX, 27);
  CB_BACnet_Type = new QComboBox(GB_BACnet_Type);
  for (const char* item : kBACnetTypes) CB_BACnet_Type->addItem(QString::fromLatin1(item));
  Place(CB_BACnet_Type, kFieldX, 24, kFieldWidth, kFieldHeight);
  controls_[BACnet_Master_Type] = CB_BACnet_Type;
  folds_[TypeBox].hiddenWhenCollapsed = {typeLabel, CB_BACnet_Type};

  // BACnet/IP, or the Ethernet update address with MS/TP
  QLabel* ipLabel = MakeLabel("L_IP", 407, GB_BACnet, kLabelX, 30, kRowWidth);
  MakeOctetRow(BACnet_Master_IP1, GB_BACnet, 47);
  MakeLabel("L_SM", 408, GB_BACnet, kLabelX, 76, kRowWidth);
  MakeOctetRow(BACnet_Master_SM1, GB_BACnet, 93);
  CB_EN_GAT = new QCheckBox(GB_BACnet);
  Place(CB_EN_GAT, kLabelX, 120, kFieldWidth, 20);
  controls_[BACnet_Master_EN_GAT] = CB_EN_GAT;
  MakeOctetRow(BACnet_Master_GAT1, GB_BACnet, 140);
  MakeRow("L_PORT", 410, BACnet_Master_Port, GB_BACnet, 169);
  MakeRow("L_BACnet_Name_Station", 411, BACnet_Master_IP_Device_Name, GB_BACnet, 212);
  MakeRow("L_BACnet_Dev_Ide", 412, BACnet_Master_Dev_Instance, GB_BACnet, 256);
  MakeRow("L_BACnet_TO_Poll", 575, BACnet_Master_TimeOut_Polling, GB_BACnet, 300);
  MakeRow("L_BACnet_Send_IAm", 2729, BACnet_Master_Send_IAm, GB_BACnet, 344);
  for (CommSetting setting : {BACnet_Master_Port, BACnet_Master_IP_Device_Name, BACnet_Master_Dev_Instance,
                              BACnet_Master_TimeOut_Polling, BACnet_Master_Send_IAm}) {
    ipOnlyRows_.push_back(controls_[setting]);
  }
  for (const char* name :
       {"L_PORT", "L_BACnet_Name_Station", "L_BACnet_Dev_Ide", "L_BACnet_TO_Poll", "L_BACnet_Send_IAm"}) {
    ipOnlyRows_.push_back(GB_BACnet->findChild<QLabel*>(QString::fromLatin1(name)));
  }
  folds_[IpBox].hiddenWhenCollapsed = {ipLabel};

  // BACnet MS/TP
  QLabel* baudLabel = MakeLabel("L_Ser_Baud", 414, GB_BACnet_Serial, kLabelX, 34);
  CB_BACnet_Ser_Baud = new QComboBox(GB_BACnet_Serial);
  for (const BaudRateChoice& rate : kBaudRates) CB_BACnet_Ser_Baud->addItem(QString::fromLatin1(rate.text));
  CB_BACnet_Ser_Baud->setCurrentIndex(7);
  Place(CB_BACnet_Ser_Baud, kFieldX, 31, kFieldWidth, kFieldHeight);
  controls_[BACnet_Master_Ser_Baud] = CB_BACnet_Ser_Baud;
  MakeLabel("L_Ser_Parity", 415, GB_BACnet_Serial, kLabelX, 70);
  CB_BACnet_Ser_Parity = new QComboBox(GB_BACnet_Serial);
  for (const char* item : kParities) CB_BACnet_Ser_Parity->addItem(QString::fromLatin1(item));
  Place(CB_BACnet_Ser_Parity, kFieldX, 67, kFieldWidth, kFieldHeight);
  controls_[BACnet_Master_Ser_Par] = CB_BACnet_Ser_Parity;
  MakeRow("L_Ser_Name_Station", 416, BACnet_Master_Ser_Device_Name, GB_BACnet_Serial, 103);
  MakeRow("L_Ser_ID", 417, BACnet_Master_Ser_MAC_Address, GB_BACnet_Serial, 139);
  MakeRow("L_Ser_MaxMaster", 418, BACnet_Master_Ser_Max_Master, GB_BACnet_Serial, 175);
  MakeRow("L_Ser_MaxInfoFrames", 424, BACnet_Master_Ser_Max_Info_Frames, GB_BACnet_Serial, 211);
  MakeRow("L_Ser_Dev_Ide", 556, BACnet_Master_Ser_Dev_Instance, GB_BACnet_Serial, 247);
  for (CommSetting setting : {BACnet_Master_Ser_MAC_Address, BACnet_Master_Ser_Max_Master,
                              BACnet_Master_Ser_Max_Info_Frames, BACnet_Master_Ser_Dev_Instance}) {
    serialRows_.push_back(controls_[setting]);
  }
  for (const char* name : {"L_Ser_ID", "L_Ser_MaxMaster", "L_Ser_MaxInfoFrames", "L_Ser_Dev_Ide"}) {
    serialRows_.push_back(GB_BACnet_Serial->findChild<QLabel*>(QString::fromLatin1(name)));
  }
  folds_[SerialBox].hiddenWhenCollapsed = {baudLabel, CB_BACnet_Ser_Baud};

  // Modbus TCP server
  MakeLabel("L_Ms_IP", 533, GB_Modbus_TCP_Slave, kLabelX, 30, kRowWidth);
  MakeOctetRow(Modbus_TCP_Slave_IP1, GB_Modbus_TCP_Slave, 47);
  MakeLabel("L_Ms_SM", 534, GB_Modbus_TCP_Slave, kLabelX, 76, kRowWidth);
  MakeOctetRow(Modbus_TCP_Slave_SM1, GB_Modbus_TCP_Slave, 93);
  CB_Ms_EN_GAT = new QCheckBox(GB_Modbus_TCP_Slave);
  Place(CB_Ms_EN_GAT, kLabelX, 120, kFieldWidth, 20);
  controls_[Modbus_TCP_Slave_EN_GAT] = CB_Ms_EN_GAT;
  MakeOctetRow(Modbus_TCP_Slave_GAT1, GB_Modbus_TCP_Slave, 140);
  MakeRow("L_Port_Modbus_TCP_Slave", 458, Modbus_TCP_Slave_Port, GB_Modbus_TCP_Slave, 172);
  folds_[ModbusBox].hiddenWhenCollapsed = {
      GB_Modbus_TCP_Slave->findChild<QLabel*>(QStringLiteral("L_Port_Modbus_TCP_Slave")),
      controls_[Modbus_TCP_Slave_Port]};

  for (std::size_t s = 0; s < kCommSettingCount; ++s)
    controls_[s]->setObjectName(QString::fromLatin1(kControlNames[s]));
  for (CommSetting setting : {BACnet_Master_IP_Device_Name, BACnet_Master_Ser_Device_Name}) {
    auto* edit = static_cast<QLineEdit*>(controls_[setting]);
    edit->setValidator(new DeviceNameValidator(edit));
  }

  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_Cancel = new ui::LightButton(QStringLiteral("Btn_Cancel"), ui::kStepYellow, this);
  // Enter anywhere runs OK; Cancel never takes the default over, not even while it has the focus.
  Btn_OK->setDefault(true);
  Btn_Cancel->setAutoDefault(false);

  for (std::size_t s = 0; s < kCommSettingCount; ++s) {
    QWidget* control = controls_[s];
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      connect(edit, &QLineEdit::textChanged, this, &TFParGen::Changed);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      connect(list, &QComboBox::currentIndexChanged, this, &TFParGen::Changed);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      connect(box, &QCheckBox::clicked, this, &TFParGen::Changed);
    }
  }
  connect(CB_BACnet_Type, &QComboBox::currentIndexChanged, this, &TFParGen::Move_GroupBoxs);
  connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

  for (Box box : {TypeBox, IpBox, SerialBox, ModbusBox}) {
    BoxWidget(box)->hide();
    folds_[box].expand->hide();
  }
  Move_GroupBoxs();
  Set_Lang();
}

QGroupBox* TFParGen::MakeBox(Box box, const char* name) {
  auto* group = new QGroupBox(page_);
  group->setObjectName(QString::fromLatin1(name));
  const QString base = QString::fromLatin1(name);
  Fold& fold = folds_[box];
  fold.collapse = new QToolButton(group);
  fold.collapse->setObjectName(QStringLiteral("Btn_Collapse_") + base);
  fold.collapse->setText(QStringLiteral("-"));
  fold.expand = new QToolButton(group);
  fold.expand->setObjectName(QStringLiteral("Btn_Expand_") + base);
  fold.expand->setText(QStringLiteral("+"));
  for (QToolButton* button : {fold.collapse, fold.expand}) {
    Place(button, kBoxWidth - 24, 3, 20, 18);
    button->setFocusPolicy(Qt::NoFocus);
  }
  connect(fold.collapse, &QToolButton::clicked, this, [this, box] { SetExpanded(box, false); });
  connect(fold.expand, &QToolButton::clicked, this, [this, box] { SetExpanded(box, true); });
  return group;
}

QLabel* TFParGen::MakeLabel(const char* name, int slot, QWidget* box, int x, int y, int width) {
  auto* label = new QLabel(box);
  label->setObjectName(QString::fromLatin1(name));
  Place(label, x, y, width > 0 ? width : kFieldX - x - 4, 16);
  labels_.push_back({label, slot, label->geometry()});
  return label;
}

QLineEdit* TFParGen::MakeEdit(CommSetting setting, QWidget* box, int x, int y, int width) {
  auto* edit = new QLineEdit(box);
  Place(edit, x, y, width, kFieldHeight);
  controls_[setting] = edit;
  return edit;
}

void TFParGen::MakeOctetRow(CommSetting first, QWidget* box, int y) {
  std::vector<QLineEdit*>& walk = octets_[box == GB_BACnet ? 0 : 1];
  for (int k = 0; k < 4; ++k) {
    const int x = kLabelX + k * kOctetStep;
    QLineEdit* edit = MakeEdit(CommSetting(first + k), box, x, y, kOctetWidth);
    edit->setAlignment(Qt::AlignCenter);
    edit->installEventFilter(this);
    walk.push_back(edit);
    if (k < 3) {
      auto* dot = new QLabel(QStringLiteral("."), box);
      dot->setAlignment(Qt::AlignCenter);
      Place(dot, x + kOctetWidth, y, kOctetStep - kOctetWidth, kFieldHeight);
    }
  }
}

void TFParGen::MakeRow(const char* labelName, int slot, CommSetting setting, QWidget* box, int y) {
  MakeLabel(labelName, slot, box, kLabelX, y + 3);
  MakeEdit(setting, box, kFieldX, y, kFieldWidth);
}

bool& TFParGen::Expanded(Box box) {
  switch (box) {
    case TypeBox:
      return GB_BACnet_Type_Visible;
    case IpBox:
      return GB_BACnet_IP_Visible;
    case SerialBox:
      return GB_BACnet_Ser_Visible;
    default:
      return GB_Modbus_TCP_Slave_Visible;
  }
}

QGroupBox* TFParGen::BoxWidget(Box box) const {
  switch (box) {
    case TypeBox:
      return GB_BACnet_Type;
    case IpBox:
      return GB_BACnet;
    case SerialBox:
      return GB_BACnet_Serial;
    default:
      return GB_Modbus_TCP_Slave;
  }
}

void TFParGen::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::ParGenCaption]));
  Title->L_SW_Desc->setText(ui::Q(texts_[Text::ParGenTitle]));
  Btn_OK->setText(ui::Q(texts_[Text::ParGenOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::ParGenCancel]));
  GB_BACnet_Type->setTitle(ui::Q(texts_[Text::ParGenBACnetType]));
  GB_BACnet_Serial->setTitle(ui::Q(texts_[Text::ParGenBACnetSerial]));
  GB_Modbus_TCP_Slave->setTitle(ui::Q(texts_[Text::ParGenModbusTcpSlave]));
  GB_BACnet->setTitle(ui::Q(texts_[CB_BACnet_Type->currentIndex() == BACnetMSTP ? 444 : 406]));
  CB_EN_GAT->setText(ui::Q(texts_[Text::ParGenGateway]));
  CB_Ms_EN_GAT->setText(ui::Q(texts_[Text::ParGenSerialGateway]));
  for (QCheckBox* box : {CB_EN_GAT, CB_Ms_EN_GAT}) box->resize(ui::ButtonWidthFor(box, kFieldWidth), box->height());
  for (const PlacedLabel& placed : labels_) {
    if (placed.label == nullptr) continue;
    placed.label->setText(ui::Q(texts_[placed.slot]));
    ui::FitLabelText(placed.label, placed.home);
  }
  for (const Fold& fold : folds_) {
    fold.collapse->setToolTip(ui::Q(texts_[Text::ParGenCollapse]));
    fold.expand->setToolTip(ui::Q(texts_[Text::ParGenExpand]));
  }
}

void TFParGen::showEvent(QShowEvent* event) {
  // A restore from the task bar is not a new showing.
  if (!event->spontaneous()) {
    FormShow();
    ui::CenterOnScreen(this);
    KeepOnScreen();
  }
  QDialog::showEvent(event);
}

void TFParGen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) KeepOnScreen();
  QDialog::changeEvent(event);
}

void TFParGen::KeepOnScreen() {
  if (y() < 0) move(x(), 0);
}

void TFParGen::FormShow() {
  ParGenRead read;
  shownFile_ = {};
  if (workspace_.IsConfigurationOpen()) {
    shownFile_ = ReadXmlFileVersion(workspace_.ParGenPath());
    read = ReadParGen(shownFile_, workspace_.ParGenPath());
  }
  loadFailed_ = read.load.state == FileState::Failed;
  ShowFields(read.parameters);
  Move_GroupBoxs();
  Is_Change = false;
  if (loadFailed_) ui::ShowError(this, ui::Q(read.load.error));
}

void TFParGen::ShowFields(const CommunicationParameters& parameters) {
  loaded_ = parameters;
  const auto& settings = CommSettings();
  for (std::size_t s = 0; s < kCommSettingCount; ++s) {
    const QString text = ui::Q(parameters.values[s]);
    switch (settings[s].form) {
      case ValueForm::ListIndex: {
        auto* list = static_cast<QComboBox*>(controls_[s]);
        const int index = text.toInt();
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
        break;
      }
      case ValueForm::Switch:
        static_cast<QCheckBox*>(controls_[s])->setChecked(parameters.values[s] == "1");
        break;
      case ValueForm::Text:
        static_cast<QLineEdit*>(controls_[s])->setText(text);
        break;
    }
  }
}

CommunicationParameters TFParGen::Fields() const {
  CommunicationParameters parameters = loaded_;
  const auto& settings = CommSettings();
  for (std::size_t s = 0; s < kCommSettingCount; ++s) {
    switch (settings[s].form) {
      case ValueForm::ListIndex: {
        const int index = static_cast<QComboBox*>(controls_[s])->currentIndex();
        if (index >= 0) parameters.values[s] = std::to_string(index);
        break;
      }
      case ValueForm::Switch:
        parameters.values[s].assign(1, static_cast<QCheckBox*>(controls_[s])->isChecked() ? '1' : '0');
        break;
      case ValueForm::Text:
        parameters.values[s] = ui::S(static_cast<QLineEdit*>(controls_[s])->text());
        break;
    }
  }
  return parameters;
}

void TFParGen::ShowRows(const std::vector<QWidget*>& rows, bool shown) {
  for (QWidget* row : rows) row->setVisible(shown);
}

void TFParGen::Move_GroupBoxs() {
  const bool msTp = CB_BACnet_Type->currentIndex() == BACnetMSTP;

  GB_BACnet_Type->setGeometry(kBoxLeft, kTypeBoxTop, kBoxWidth,
                              GB_BACnet_Type_Visible ? kTypeBoxHeight : kCollapsedHeight);
  GB_BACnet_Type->show();
  int top = GB_BACnet_Type->geometry().bottom() + 1 + kBoxSpacing;

  if (msTp) {
    if (GB_BACnet_Ser_Visible) ShowRows(serialRows_, true);
    GB_BACnet_Serial->setGeometry(kBoxLeft, top, kBoxWidth,
                                  GB_BACnet_Ser_Visible ? kSerialBoxHeight : kCollapsedHeight);
    GB_BACnet_Serial->show();
    top = GB_BACnet_Serial->geometry().bottom() + 1 + kBoxSpacing;
    GB_BACnet->setTitle(ui::Q(texts_[Text::ParGenEthernetUpdate]));
    if (GB_BACnet_IP_Visible) ShowRows(ipOnlyRows_, false);
    GB_BACnet->setGeometry(kBoxLeft, top, kBoxWidth, GB_BACnet_IP_Visible ? kEthernetUpdateHeight : kCollapsedHeight);
  } else {
    GB_BACnet_Serial->hide();
    GB_BACnet->setTitle(ui::Q(texts_[Text::ParGenBACnetIp]));
    if (GB_BACnet_IP_Visible) ShowRows(ipOnlyRows_, true);
    GB_BACnet->setGeometry(kBoxLeft, top, kBoxWidth, GB_BACnet_IP_Visible ? kIpBoxHeight : kCollapsedHeight);
  }
  GB_BACnet->show();
  top = GB_BACnet->geometry().bottom() + 1 + kBoxSpacing;

  GB_Modbus_TCP_Slave->setGeometry(kBoxLeft, top, kBoxWidth,
                                   GB_Modbus_TCP_Slave_Visible ? kModbusBoxHeight : kCollapsedHeight);
  GB_Modbus_TCP_Slave->show();
  const int modbusBottom = GB_Modbus_TCP_Slave->geometry().bottom() + 1;

  page_->resize(kClientWidth, modbusBottom);
  FitToScreen(modbusBottom + kClientBelowModbus);
}

void TFParGen::SetAvailableScreenHeight(int height) {
  availableScreenHeight_ = height;
  Move_GroupBoxs();
}

// The window keeps the laid-out height where the screen has room for it. On a lower screen it takes the screen's
// height and the boxes scroll, widened by the scroll bar so that it covers none of them; the buttons stay under
// the scrolled part.
void TFParGen::FitToScreen(int clientHeight) {
  const int available = availableScreenHeight_.value_or(ui::AvailableScreenHeight(this));
  const int room = std::max(available - ui::FrameHeight(this), kLowestClientHeight);
  const bool scrolls = available > 0 && clientHeight > room;
  const int height = scrolls ? room : clientHeight;
  const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBox_);
  const int width = kClientWidth + (scrolls ? scrollBarWidth : 0);

  scrollBox_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scrollBox_->setGeometry(0, 0, width, height - kClientBelowModbus);
  const int buttonsTop = scrollBox_->height() + kButtonGap;
  const int cancelWidth = ui::ButtonWidthFor(Btn_Cancel, kButtonWidth);
  const int okWidth = ui::ButtonWidthFor(Btn_OK, kButtonWidth);
  Btn_Cancel->setGeometry(width - kBoxLeft - cancelWidth, buttonsTop, cancelWidth, kButtonHeight);
  Btn_OK->setGeometry(Btn_Cancel->x() - kBoxSpacing - okWidth, buttonsTop, okWidth, kButtonHeight);
  setFixedSize(width, height);
}

void TFParGen::SetExpanded(Box box, bool expanded) {
  Fold& fold = folds_[box];
  QGroupBox* group = BoxWidget(box);
  if (!expanded) group->resize(group->width(), kCollapsedHeight);
  ShowRows(fold.hiddenWhenCollapsed, expanded);
  fold.collapse->setVisible(expanded);
  fold.expand->setVisible(!expanded);
  Expanded(box) = expanded;
  Move_GroupBoxs();
}

void TFParGen::Changed() { Is_Change = true; }

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
    for (const std::vector<QLineEdit*>& walk : octets_) {
      for (std::size_t k = 0; k < walk.size(); ++k) {
        if (walk[k] != watched) continue;
        if (k + 1 < walk.size()) {
          QLineEdit* next = walk[k + 1];
          if (next->isVisible() && next->isEnabled() && next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(Qt::TabFocusReason);
            scrollBox_->ensureWidgetVisible(next);
          }
        }
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TFParGen::Controllo_Dati() {
  const std::optional<CheckFault> fault = rudoridavu::Controllo_Dati(Fields(), texts_);
  if (!fault) return true;
  ui::ShowError(this, ui::Q(fault->text));
  return false;
}

void TFParGen::Btn_OKClick() {
  if (!Controllo_Dati()) return;
  const std::string& path = workspace_.ParGenPath();
  if (loadFailed_ && !ui::AskReplaceUnreadableFile(this, texts_, path, Msg::ReplacementSettingsShown)) {
    return;
  }
  const CommunicationParameters fields = Fields();
  const ui::ProjectFileSave saved =
      ui::SaveProjectFile(this, texts_, workspace_.ActiveProjectDir, path, shownFile_,
                          [&](std::string& error) { return WriteParGen(path, fields, error); });
  if (saved != ui::ProjectFileSave::StayOpen) loadFailed_ = false;
  ui::CloseAfterSave(this, saved);
}

void TFParGen::Btn_CancelClick() { reject(); }

// QDialog sends Escape here, and a close event too; a close event stays ignored while the window is still shown.
void TFParGen::reject() {
  if (Is_Change && !ui::AskYesNo(this, ui::Q(texts_[Text::ParGenUnsavedChanges]))) return;
  QDialog::reject();
}

}  // namespace rudoridavu
