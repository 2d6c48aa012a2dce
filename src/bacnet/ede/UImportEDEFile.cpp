/*
 * Shows the objects read from an EDE file in a grid, where the user ticks flags, picks a device
 * and types an address before accepting. FormShow loads the file into fileObjects_, which then
 * stays as read; CB_DeviceChange copies one device's objects, or all of them, into List_EDE_Var.
 * The ticks change List_EDE_Var, and Redraw turns it into the grid's text rows. EDE_File and
 * App_BACnet_Type have to be set before exec, which reads the file ahead of opening the window. On
 * cancelling, SelectionChanged compares the current state with the one the showing began with.
 */
#include "bacnet/ede/UImportEDEFile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>
#include <utility>

#include "bacnet/ede/EdeAddressCheck.h"
#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdeSelection.h"
#include "ui/Dialogs.h"
#include "ui/LightButton.h"
#include "ui/TableGrid.h"
#include "ui/TitlePanel.h"
#include "ui/TitledDialogLayout.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"

namespace rudoridavu {
namespace {

using ui::CellEditor;
using P = EdePreviewRow;

// Wide enough for every preview column, the device and unit columns included.
constexpr int kClientWidth = 1060;
constexpr int kClientHeight = 337;

// A header comes either from a numbered slot or from an added message; Set_Lang looks at both, so
// an entry fills in just one of them.
struct PreviewColumn {
  int slot;                  // 0: the header is an added text
  std::optional<Msg> added;  // the header's added text
  std::string P::*field;
  CellEditor editor;
  int width;
  std::optional<EdeFlag> flag;  // the object's flag a check box sets
};

// The place of an entry is its column number in the grid: Set_Lang and ColumnFlag index this table
// with it, so a new or moved column needs no change elsewhere.
const PreviewColumn kPreviewColumns[] = {
    {705, {}, &P::Import, CellEditor::CheckBox, 50, EdeFlag::Import},
    {706, {}, &P::Read, CellEditor::CheckBox, 40, EdeFlag::Read},
    {707, {}, &P::Write, CellEditor::CheckBox, 40, EdeFlag::Write},
    {708, {}, &P::Name, CellEditor::None, 130, std::nullopt},
    {709, {}, &P::ObjectType, CellEditor::None, 85, std::nullopt},
    {710, {}, &P::Instance, CellEditor::None, 60, std::nullopt},
    {0, Msg::EdeDeviceColumn, &P::Device, CellEditor::None, 70, std::nullopt},
    {711, {}, &P::Description, CellEditor::None, 130, std::nullopt},
    {0, Msg::EdeUnitColumn, &P::Unit, CellEditor::None, 140, std::nullopt},
    {712, {}, &P::Commandable, CellEditor::ReadOnlyCheckBox, 90, std::nullopt},
    {0, Msg::EdeReadSwapColumn, &P::ReadSwap, CellEditor::CheckBox, 75, EdeFlag::Swap_Read},
    {0, Msg::EdeWriteSwapColumn, &P::WriteSwap, CellEditor::CheckBox, 75, EdeFlag::Swap_Write},
};

// The flag a check box of the column sets; none for a column without check boxes, or past the last.
std::optional<EdeFlag> ColumnFlag(int column) {
  // Checked before indexing, because the column number comes from grid and header events.
  if (column < 0 || column >= int(std::size(kPreviewColumns))) return std::nullopt;
  return kPreviewColumns[column].flag;
}

}  // namespace

TFImportEDEFile::TFImportEDEFile(const StringTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), texts_(texts) {
  setObjectName(QStringLiteral("TFImportEDEFile"));
  ui::ApplyWindowStyle(this);

  Title = new ui::TitlePanel(this);
  L_Address = new QLabel(this);
  L_Address->setObjectName(QStringLiteral("L_Address"));
  E_Address = new QLineEdit(this);
  E_Address->setObjectName(QStringLiteral("E_Address"));
  L_Address->setBuddy(E_Address);
  CB_Registers_Integrity = new QCheckBox(this);
  CB_Registers_Integrity->setObjectName(QStringLiteral("CB_Registers_Integrity"));
  CB_Registers_Integrity->setVisible(true);
  L_Device = new QLabel(this);
  L_Device->setObjectName(QStringLiteral("L_Device"));
  CB_Device = new QComboBox(this);
  CB_Device->setObjectName(QStringLiteral("CB_Device"));
  CB_Device->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  L_Device->setBuddy(CB_Device);
  SG_EDE = new ui::TableGrid(this);
  SG_EDE->setObjectName(QStringLiteral("SG_EDE"));

  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_Cancel = new ui::LightButton(QStringLiteral("Btn_Cancel"), ui::kStepYellow, this);
  Btn_Select_All = new ui::LightButton(QStringLiteral("Btn_Select_All"), ui::kStepYellow, this);
  Btn_Unselect_All = new ui::LightButton(QStringLiteral("Btn_Unselect_All"), ui::kStepYellow, this);

  QBoxLayout* controls = ui::LayOutTitledDialog(this, Title, Btn_OK, Btn_Cancel, {Btn_Select_All, Btn_Unselect_All});
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(L_Address);
  addressRow->addWidget(E_Address, 1);
  addressRow->addSpacing(16);
  addressRow->addWidget(CB_Registers_Integrity);
  controls->addLayout(addressRow);
  auto* deviceRow = new QHBoxLayout;
  deviceRow->addWidget(L_Device);
  deviceRow->addWidget(CB_Device);
  deviceRow->addStretch(1);
  controls->addLayout(deviceRow);
  controls->addWidget(SG_EDE, 1);

  std::vector<ui::GridColumn<EdePreviewRow>> columns;
  for (const PreviewColumn& c : kPreviewColumns) {
    columns.push_back({.header = "", .field = c.field, .editor = c.editor, .items = {}, .width = c.width, .hint = {}});
  }
  // The grid starts with the one empty row that stands for no objects. Redraw later refills this
  // same vector and only tells the grid to reload.
  preview_ = Show_Data_in_Grid({});
  SG_EDE->SetRows(preview_, std::move(columns));
  // The callback stores the tick in the object itself and answers whether it did so.
  SG_EDE->SetCheckVeto([this](int row, int column, bool ticked) { return CheckBoxClicked(row, column, ticked); });
  connect(SG_EDE->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &TFImportEDEFile::HeaderDoubleClicked);
  connect(CB_Device, &QComboBox::currentIndexChanged, this, &TFImportEDEFile::CB_DeviceChange);
  SG_EDE->installEventFilter(this);

  connect(Btn_OK, &QPushButton::clicked, this, &TFImportEDEFile::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Btn_Select_All, &QPushButton::clicked, this, &TFImportEDEFile::Btn_Select_AllClick);
  connect(Btn_Unselect_All, &QPushButton::clicked, this, &TFImportEDEFile::Btn_Unselect_AllClick);

  resize(kClientWidth, kClientHeight);
  // Runs last because it writes to the widgets made above and fills in the column headers, which
  // were left empty until now.
  Set_Lang();
}

void TFImportEDEFile::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::ImportEdeCaption]));
  Title->L_SW_Desc->setText(ui::Q(texts_[Text::ImportEdeTitle]));
  L_Address->setText(ui::Q(texts_[Text::ImportEdeAddress]));
  CB_Registers_Integrity->setText(ui::Q(texts_[Text::ImportEdeIntegrity]));
  L_Device->setText(ui::Q(texts_[Msg::EdeDeviceLabel]));
  Btn_OK->setText(ui::Q(texts_[Text::ImportEdeOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::ImportEdeCancel]));
  Btn_Select_All->setText(ui::Q(texts_[Text::ImportEdeSelectAll]));
  Btn_Unselect_All->setText(ui::Q(texts_[Text::ImportEdeUnselectAll]));
  SG_EDE->SetCornerText(texts_[Text::ImportEdeRowNumber]);
  for (int c = 0; c < int(std::size(kPreviewColumns)); ++c) {
    if (kPreviewColumns[c].slot != 0) SG_EDE->SetHeader(c, texts_[kPreviewColumns[c].slot]);
    if (kPreviewColumns[c].added) SG_EDE->SetHeader(c, texts_[*kPreviewColumns[c].added]);
  }
}

int TFImportEDEFile::exec() {
  // Read before the window shows, so that a file with nothing to import is
  // its message alone and no empty window follows it.
  if (!FormShow()) {
    setResult(Rejected);
    return Rejected;
  }
  // Tells showEvent that the file has just been read; without it the file would be read twice and
  // its messages shown twice.
  readForShowing_ = true;
  const int result = QDialog::exec();
  // showEvent normally has cleared this already; clearing it here too keeps a later plain show()
  // from skipping its read.
  readForShowing_ = false;
  return result;
}

void TFImportEDEFile::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored. Reading the file again then would throw away the user's ticks.
  if (!event->spontaneous()) {
    if (!std::exchange(readForShowing_, false)) FormShow();
    // On a screen narrower than its columns, the list scrolls; OK, Cancel and the title bar stay in reach.
    ui::FitOnScreen(this);
  }
  QDialog::showEvent(event);
}

bool TFImportEDEFile::eventFilter(QObject* watched, QEvent* event) {
  // The grid keeps Enter for its cells' editors, and no cell here has one:
  // Enter in the grid is OK, as everywhere else in the window.
  if (watched == SG_EDE && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries the keypad modifier, so that one is masked out. Enter
    // with Shift, Ctrl or Alt goes on to the grid.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      Btn_OK->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFImportEDEFile::reject() {
  // Returning without calling the base class keeps the window open with the selection untouched. A
  // window that is not visible is rejected without a question.
  if (isVisible() && SelectionChanged() && !ui::AskYesNo(this, ui::Q(texts_[Msg::EdeUnsavedChoices]))) return;
  QDialog::reject();
}

bool TFImportEDEFile::SelectionChanged() const {
  if (DeviceAddress() != shownAddress_ || RegistersIntegrity() != shownIntegrity_) return true;
  // With fewer than two devices the list was copied whole from fileObjects_, so it is compared
  // with that directly.
  if (devices_.size() < 2) return List_EDE_Var != fileObjects_;
  // The ticks left for another device are dropped too.
  for (int device = 0; device < int(devices_.size()); ++device) {
    const auto kept = deviceChoices_.find(device);
    // The shown device's current ticks are in List_EDE_Var, and deviceChoices_ may hold an older
    // copy of them, so the shown device is tested first. A device not yet visited has no choice
    // and cannot have changed.
    const EdeObjects* choice = device == shownDevice_         ? &List_EDE_Var
                               : kept != deviceChoices_.end() ? &kept->second
                                                              : nullptr;
    // The comparison is with the same filtered list CB_DeviceChange starts a device from, so a
    // tick that was set and then taken back does not count as a change.
    if (choice && *choice != KeepEdeDeviceObjects(fileObjects_, devices_[static_cast<std::size_t>(device)].instance))
      return true;
  }
  return false;
}

bool TFImportEDEFile::FormShow() {
  E_Address->setFocus();
  // Address and integrity box are not reset here, so the starting point for SelectionChanged is
  // whatever they hold now.
  shownAddress_ = DeviceAddress();
  shownIntegrity_ = RegistersIntegrity();
  // The objects of the previous showing go here; a file that cannot be read lists none.
  EdeFileRead read = Load_EDE_File(EDE_File);
  Melcohit = read.Melcohit;
  // Only the object and device lists are moved out of the result; its load state and short lines
  // are still needed further down.
  fileObjects_ = std::move(read.List_EDE_Var);
  devices_ = std::move(read.devices);
  deviceChoices_.clear();
  // The old choices and the shown device must be forgotten before CB_DeviceChange runs. Otherwise
  // it would store the previous file's list as a device's choice and might show it for the new
  // file.
  shownDevice_ = -1;
  ShowDeviceChoice();
  // Called directly because ShowDeviceChoice keeps the box's signals quiet. It comes before the
  // load checks, so list and grid match the new reading even when that failed.
  CB_DeviceChange(0);
  if (read.load.state != FileState::Loaded) {
    ui::ShowError(this, ui::Q(EdeLoadError(texts_, read, EDE_File)));
    return false;
  }
  if (List_EDE_Var.empty()) {
    ui::ShowWarning(this, ui::Q(texts_.Fill(Msg::EdeNoObjects, {EDE_File})));
    return false;
  }
  // Gaps in the file are only a warning: the objects are listed and the import can go on.
  if (const std::string notice = EdeReadNotice(texts_, read.shortMelcohitLines); !notice.empty()) {
    ui::ShowWarning(this, ui::Q(notice));
  }
  return true;
}

std::string TFImportEDEFile::DeviceAddress() const { return ui::S(E_Address->text()); }

bool TFImportEDEFile::RegistersIntegrity() const { return CB_Registers_Integrity->isChecked(); }

void TFImportEDEFile::Redraw() {
  preview_ = Show_Data_in_Grid(List_EDE_Var);
  SG_EDE->Reload();
}

void TFImportEDEFile::ShowDeviceChoice() {
  // Clearing and refilling the box changes its current index, which would call CB_DeviceChange
  // while the choice is still being built.
  const QSignalBlocker quiet(CB_Device);
  CB_Device->clear();
  for (const EdeDevice& device : devices_) CB_Device->addItem(ui::Q(EdeDeviceText(texts_, device)));
  const bool choice = devices_.size() >= 2;
  L_Device->setVisible(choice);
  CB_Device->setVisible(choice);
}

void TFImportEDEFile::CB_DeviceChange(int index) {
  // Qt gives index -1 when the box has no current entry. That case, and a file with no device or a
  // single one, lists all objects of the file.
  if (devices_.size() < 2 || index < 0 || index >= int(devices_.size())) {
    List_EDE_Var = fileObjects_;
    Redraw();
    return;
  }
  // Only the device shown is imported, but the ticks of one left for another
  // wait for the user's return.
  if (shownDevice_ >= 0) deviceChoices_.insert_or_assign(shownDevice_, List_EDE_Var);
  shownDevice_ = index;
  // The first visit to a device starts from the file's objects, a later one from the stored copy.
  // Going from device 0 to 1 and back to 0, the last step finds the ticks saved on leaving 0.
  const auto kept = deviceChoices_.find(index);
  List_EDE_Var = kept != deviceChoices_.end()
                     ? kept->second
                     : KeepEdeDeviceObjects(fileObjects_, devices_[static_cast<std::size_t>(index)].instance);
  Redraw();
}

bool TFImportEDEFile::CheckBoxClicked(int row, int column, bool ticked) {
  // The single row of an empty list stands for no object.
  if (row < 0 || row >= int(List_EDE_Var.size())) return false;
  const std::optional<EdeFlag> flag = ColumnFlag(column);
  if (!flag) return false;
  // Write on an object that is not commandable is refused here; the object stays as it was and the
  // user gets the row number in the message.
  if (auto fault = SetEdeFlag(List_EDE_Var, static_cast<std::size_t>(row), *flag, ticked, texts_)) {
    ui::ShowError(this, ui::Q(fault->text));
    return false;
  }
  return true;
}

void TFImportEDEFile::HeaderDoubleClicked(int column) {
  const std::optional<EdeFlag> flag = ColumnFlag(column);
  // An empty optional is unequal to both flags, so columns without check boxes are ignored here
  // together with the Import, Read and Write ones.
  if (flag != EdeFlag::Swap_Read && flag != EdeFlag::Swap_Write) return;
  ToggleEdeSwapColumn(List_EDE_Var, flag == EdeFlag::Swap_Read ? EdeSwapColumn::Read : EdeSwapColumn::Write);
  Redraw();
}

void TFImportEDEFile::Btn_Select_AllClick() {
  // Works on the list shown; the ticks of other devices in deviceChoices_ stay as they are.
  SelectAllEde(List_EDE_Var);
  Redraw();
}

void TFImportEDEFile::Btn_Unselect_AllClick() {
  UnselectAllEde(List_EDE_Var);
  Redraw();
}

void TFImportEDEFile::Btn_OKClick() {
  // A refused address leaves the window open with all ticks in place, so the user can correct it
  // and press OK again.
  if (auto fault = CheckEdeDeviceAddress(DeviceAddress(), App_BACnet_Type, texts_)) {
    ui::ShowError(this, ui::Q(fault->text));
    return;
  }
  accept();
}

}  // namespace rudoridavu
