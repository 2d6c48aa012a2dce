/*
 * Edits the read and the write access table in two grids, with a map page drawn from the same
 * rows; everything works on the one Tables member. Showing the window loads the file into Tables,
 * keeps a copy for the unsaved-changes question and restarts the undo history. A change by the
 * user goes through RecordChange, while undo and redo put an earlier state into Tables and reload
 * the grids without recording. Both routes mark the map stale, and it is rebuilt only while its
 * page is in front. OK runs a chain of checks and questions before it writes. The actions on whole
 * tables call FinishEditing first, so that text still in a cell editor counts.
 */
#include "bacnet/UBACnetAccess.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>
#include <span>

#include "bacnet/AccessHints.h"
#include "bacnet/AccessTablesFile.h"
#include "bacnet/AccessValidation.h"
#include "bacnet/TableEndQuestion.h"
#include "bacnet/UAccessGrids.h"
#include "bacnet/ede/EdePlacement.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/ModbusMapTexts.h"
#include "bacnet/map/UModbusMapExport.h"
#include "bacnet/map/UModbusMapView.h"
#include "platform/Folders.h"
#include "ui/Dialogs.h"
#include "ui/GridRows.h"
#include "ui/LightButton.h"
#include "ui/ProjectFileSave.h"
#include "ui/TableGrid.h"
#include "ui/TitlePanel.h"
#include "ui/TitledDialogLayout.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"

namespace rudoridavu {
namespace {

constexpr int kClientHeight = 337;
// These numbers must follow the order of the addTab calls in the constructor, because Set_Lang,
// FormShow and SelectedGrid address the tabs by position.
constexpr int kReadTab = 0;
constexpr int kWriteTab = 1;
constexpr int kMapTab = 2;
// The findings an OK question lists before it says how many more there are.
constexpr std::size_t kFindingsAsked = 6;

// The rows go over as a span, which cannot grow or shrink, so the table has the same length before
// and after; the same holds for DeleteRowAt. Callers must turn away a negative row first: the cast
// to size_t would make -1 a huge index.
template <class Row>
void InsertRowAt(int row, std::vector<Row>& rows) {
  InsertGridRow(std::size_t(row), std::span<Row>(rows), EmptiedRow<Row>());
}

template <class Row>
void DeleteRowAt(int row, std::vector<Row>& rows) {
  DeleteGridRow(std::size_t(row), std::span<Row>(rows), EmptiedRow<Row>());
}

enum class HistoryKey { None, Undo, Redo };

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z work on every platform, beside the platform's own keys.
const std::pair<QKeyCombination, HistoryKey> kHistoryKeys[] = {
    {Qt::CTRL | Qt::Key_Z, HistoryKey::Undo},
    {Qt::CTRL | Qt::Key_Y, HistoryKey::Redo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, HistoryKey::Redo},
};

// Asks the platform's own shortcuts first and the fixed list second. None tells keyPressEvent to
// go on with its other keys.
HistoryKey HistoryKeyOf(const QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) return HistoryKey::Undo;
  if (event->matches(QKeySequence::Redo)) return HistoryKey::Redo;
  // Key combinations are compared whole, so Ctrl+Shift+Z is not taken for Ctrl+Z. For the same
  // reason the keypad flag is masked out: left in, it would make an otherwise equal combination
  // differ.
  const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
  for (const auto& [keys, historyKey] : kHistoryKeys) {
    if (pressed == keys) return historyKey;
  }
  return HistoryKey::None;
}

}  // namespace

TFBACnetAccess::TFBACnetAccess(Workspace& workspace, const StringTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      workspace_(workspace),
      texts_(texts) {
  setObjectName(QStringLiteral("TFBACnetAccess"));
  ui::ApplyWindowStyle(this);

  Title = new ui::TitlePanel(this);
  PC_BACnet = new QTabWidget(this);
  PC_BACnet->setObjectName(QStringLiteral("PC_BACnet"));
  ACG1 = new ui::TableGrid(PC_BACnet);
  ACG1->setObjectName(QStringLiteral("ACG1"));
  ACG2 = new ui::TableGrid(PC_BACnet);
  ACG2->setObjectName(QStringLiteral("ACG2"));
  // The tabs start without text; Set_Lang names them at the end of the constructor.
  PC_BACnet->addTab(ACG1, QString());
  PC_BACnet->addTab(ACG2, QString());
  MapView = new TModbusMapView(texts_, PC_BACnet);
  PC_BACnet->addTab(MapView, QString());

  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_Cancel = new ui::LightButton(QStringLiteral("Btn_Cancel"), ui::kStepYellow, this);
  Btn_InsRow = new ui::LightButton(QStringLiteral("Btn_InsRow"), ui::kStepYellow, this);
  Btn_DelRow = new ui::LightButton(QStringLiteral("Btn_DelRow"), ui::kStepYellow, this);
  Btn_Import_CSV = new ui::LightButton(QStringLiteral("Btn_Import_CSV"), ui::kStepYellow, this);
  Btn_Export_Map = new ui::LightButton(QStringLiteral("Btn_Export_Map"), ui::kStepYellow, this);

  QBoxLayout* controls =
      ui::LayOutTitledDialog(this, Title, Btn_OK, Btn_Cancel, {Btn_InsRow, Btn_DelRow, Btn_Import_CSV, Btn_Export_Map});
  controls->addWidget(PC_BACnet, 1);

  // The grids are given their rows only here. Later code changes the contents of Tables and calls
  // Reload, so the vectors must remain these same members. The hint looks its row up when it is
  // asked for, and so follows edits to the type or property.
  ACG1->SetRows(Tables.read, ReadGridColumns(texts_, [this](int row) {
                  const BACnet_Read_Row& r = Tables.read[static_cast<std::size_t>(row)];
                  return PropertyBytesHint(r.Object_Type, r.Property);
                }));
  ACG2->SetRows(Tables.write, WriteGridColumns(texts_));
  ACG1->EnableSelectionEditing(texts_);
  ACG2->EnableSelectionEditing(texts_);

  // One import dialog serves every import. As a child of this window it is deleted with it.
  FImportEDEFile = new TFImportEDEFile(texts_, this);

  connect(Btn_OK, &QPushButton::clicked, this, &TFBACnetAccess::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Btn_InsRow, &QPushButton::clicked, this, &TFBACnetAccess::Btn_InsRowClick);
  connect(Btn_DelRow, &QPushButton::clicked, this, &TFBACnetAccess::Btn_DelRowClick);
  connect(Btn_Import_CSV, &QPushButton::clicked, this, &TFBACnetAccess::Btn_Import_CSVClick);
  connect(Btn_Export_Map, &QPushButton::clicked, this, &TFBACnetAccess::Btn_Export_MapClick);
  connect(ACG1, &ui::TableGrid::edited, this, &TFBACnetAccess::RecordChange);
  connect(ACG2, &ui::TableGrid::edited, this, &TFBACnetAccess::RecordChange);
  connect(PC_BACnet, &QTabWidget::currentChanged, this, &TFBACnetAccess::TabChanged);
  // The map counts rows from 1 and the grids from 0, so row 5 on the map is grid row 4.
  connect(MapView, &TModbusMapView::rowActivated, this,
          [this](AccessTable table, int row) { ShowRow(table == AccessTable::Read ? ACG1 : ACG2, row - 1); });

  // A free width of 1270 gives 1000 and one of 1280 gives 1305, which is wider than the screen;
  // the fit in showEvent takes care of that case.
  resize(AccessEditorClientWidth(ui::AvailableScreenArea(this).width()), kClientHeight);
  Set_Lang();
}

void TFBACnetAccess::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::AccessCaption]));
  Title->L_SW_Desc->setText(ui::Q(texts_[Text::AccessTitle]));
  Btn_OK->setText(ui::Q(texts_[Text::AccessOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::AccessCancel]));
  Btn_DelRow->setText(ui::Q(texts_[Text::AccessDeleteRow]));
  Btn_InsRow->setText(ui::Q(texts_[Text::AccessInsertRow]));
  Btn_Import_CSV->setText(ui::Q(texts_[Text::AccessImportEde]));
  PC_BACnet->setTabText(kReadTab, ui::Q(texts_[Text::AccessReadTab]));
  PC_BACnet->setTabText(kWriteTab, ui::Q(texts_[Text::AccessWriteTab]));
  PC_BACnet->setTabText(kMapTab, ui::Q(texts_[Msg::MapTabName]));
  Btn_Export_Map->setText(ui::Q(texts_[Msg::MapExportButton]));
  // The findings speak the language too.
  mapStale_ = true;
  MapView->Set_Lang();
  // A map page in front is redrawn at once in the new language; otherwise the flag waits until the
  // page is opened.
  ShowMapIfStale();
  ACG1->SetCornerText(texts_[kReadRowNumberSlot]);
  ACG2->SetCornerText(texts_[kWriteRowNumberSlot]);
  const std::span<const int> readSlots = ReadGridHeaderSlots();
  for (std::size_t c = 0; c < readSlots.size(); ++c) ACG1->SetHeader(int(c), texts_[readSlots[c]]);
  const std::span<const int> writeSlots = WriteGridHeaderSlots();
  for (std::size_t c = 0; c < writeSlots.size(); ++c) ACG2->SetHeader(int(c), texts_[writeSlots[c]]);
  // Comes after the header loops, so that the key column ends up with the text that belongs to the
  // current BACnet type.
  SetKeyColumn();
}

void TFBACnetAccess::showEvent(QShowEvent* event) {
  // A restore from the task bar is not a new showing.
  if (!event->spontaneous()) {
    FormShow();
    // On a screen narrower than the width rule's, the grids scroll; OK, Cancel and the title bar stay in reach.
    ui::FitOnScreen(this);
  }
  QDialog::showEvent(event);
}

void TFBACnetAccess::keyPressEvent(QKeyEvent* event) {
  // The grids leave these keys to the window; an open cell editor keeps its own undo.
  if (const HistoryKey historyKey = HistoryKeyOf(event); historyKey != HistoryKey::None) {
    // The key is used up here even when there is no step left to undo or redo.
    UndoOrRedo(historyKey == HistoryKey::Undo);
    event->accept();
    return;
  }
  // Escape in a cell's editor drops only that edit; otherwise it is Cancel, which asks before edits are dropped.
  if (event->key() == Qt::Key_Escape && (ACG1->IsEditing() || ACG2->IsEditing())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// The open editor is closed first, so that text just typed takes part in the comparison with the
// file's tables. Answering No leaves the window open with its edits. A dialog that is not visible
// closes without the question.
void TFBACnetAccess::reject() {
  FinishEditing();
  if (isVisible() && TablesChanged() && !ui::AskYesNo(this, ui::Q(texts_[Msg::AccessUnsavedChanges]))) return;
  QDialog::reject();
}

// Compares contents, not the number of edits: a cell changed from 5 to 6 and back to 5 counts as
// unchanged, and so does a change that was undone.
bool TFBACnetAccess::TablesChanged() const {
  return Tables.read != shownTables_.read || Tables.write != shownTables_.write;
}

void TFBACnetAccess::FormShow() {
  PC_BACnet->setCurrentIndex(kReadTab);
  // The same version that the tables are read from is kept until OK, where the save gets it to
  // compare with the file on disk.
  shownFile_ = ReadXmlFileVersion(workspace_.BACnetAccessPath());
  AccessTablesFileRead read =
      ReadAccessTablesVersion(ReadParGenBACnetType(workspace_.ParGenPath()), shownFile_, workspace_.BACnetAccessPath());
  Tables = std::move(read.tables);
  // The copy and the history must both start from the tables just loaded. With an older copy,
  // Cancel would ask about changes that nobody made.
  shownTables_ = Tables;
  history_.Reset(Tables);
  loadFailed_ = read.load.state == FileState::Failed;
  ReloadGrids();
  // The BACnet type came with the tables, so the key column is settled only now.
  SetKeyColumn();
  // Gives each grid a current cell. Without one its row is -1, and the insert and delete buttons
  // would do nothing.
  for (ui::TableGrid* grid : {ACG1, ACG2}) grid->setCurrentIndex(grid->model()->index(0, 0));
  // Both messages can appear at one showing, the one about the type first. The grids are already
  // filled by then.
  if (read.bacnetTypeNotice) ui::ShowError(this, ui::Q(BACnetTypeNotice(read)));
  if (loadFailed_) ui::ShowError(this, ui::Q(read.load.error));
}

// A ParGen.xml that is there but cannot be read is named with its reason: the
// type it holds is unknown, which is not the same as no type chosen yet.
std::string TFBACnetAccess::BACnetTypeNotice(const AccessTablesFileRead& read) const {
  if (read.parGenLoad.state != FileState::Failed) return texts_[kBACnetTypeNoticeSlot];
  return read.parGenLoad.error + "\n\n" + texts_[kBACnetTypeNoticeSlot];
}

// A type without a key header for a table hides that table's key column. The two tables are
// decided separately, so one can show the column while the other hides it.
void TFBACnetAccess::SetKeyColumn() {
  const std::optional<int> readSlot = KeyHeaderSlot(AccessTable::Read, Tables.App_BACnet_Type);
  const std::optional<int> writeSlot = KeyHeaderSlot(AccessTable::Write, Tables.App_BACnet_Type);
  if (readSlot) ACG1->SetHeader(kAccessKeyColumn, texts_[*readSlot]);
  if (writeSlot) ACG2->SetHeader(kAccessKeyColumn, texts_[*writeSlot]);
  ACG1->SetColumnVisible(kAccessKeyColumn, readSlot.has_value());
  ACG2->SetColumnVisible(kAccessKeyColumn, writeSlot.has_value());
}

ui::TableGrid* TFBACnetAccess::SelectedGrid() const {
  switch (PC_BACnet->currentIndex()) {
    case kReadTab:
      return ACG1;
    case kWriteTab:
      return ACG2;
    default:
      return nullptr;
  }
}

void TFBACnetAccess::ReloadGrids() {
  ACG1->Reload();
  ACG2->Reload();
  TablesEdited();
}

// Tables must already hold the change, since the history records it from there. The grids are not
// reloaded here; code that moves rows itself calls Reload first.
void TFBACnetAccess::RecordChange() {
  history_.Record(Tables);
  TablesEdited();
}

void TFBACnetAccess::UndoOrRedo(bool back) {
  FinishEditing();
  // The history writes the other state straight into Tables and returns the place that changed, or
  // nothing when there is no step in that direction.
  const std::optional<AccessPlace> place = back ? history_.Undo(Tables) : history_.Redo(Tables);
  if (!place) return;
  // Reloads without going through RecordChange, because an undo that was recorded would become a
  // new step itself.
  ReloadGrids();
  // This row already counts from 0, unlike the rows of the map and its findings.
  ShowRow(place->table == AccessTable::Read ? ACG1 : ACG2, int(place->row));
}

void TFBACnetAccess::TablesEdited() {
  mapStale_ = true;
  ShowMapIfStale();
}

// Ten edits made on a grid page cost one rebuild, when the map page is next opened. The flag is
// cleared only after the view has the new map.
void TFBACnetAccess::ShowMapIfStale() {
  if (!mapStale_ || PC_BACnet->currentWidget() != MapView) return;
  MapView->SetMap(BuildModbusMap(Tables, texts_));
  mapStale_ = false;
}

void TFBACnetAccess::TabChanged() {
  // Rows are inserted and deleted in a grid, not on the map.
  const bool onGrid = SelectedGrid() != nullptr;
  Btn_InsRow->setEnabled(onGrid);
  Btn_DelRow->setEnabled(onGrid);
  ShowMapIfStale();
}

void TFBACnetAccess::FinishEditing() {
  ACG1->FinishEditing();
  ACG2->FinishEditing();
}

// Works on the current row of the grid in front. Only that grid is reloaded, as the other table's
// rows do not change.
void TFBACnetAccess::Btn_InsRowClick() {
  FinishEditing();
  ui::TableGrid* grid = SelectedGrid();
  if (!grid) return;
  const int row = grid->currentIndex().row();
  if (row < 0) return;
  if (grid == ACG1) {
    InsertRowAt(row, Tables.read);
  } else {
    InsertRowAt(row, Tables.write);
  }
  grid->Reload();
  RecordChange();
}

void TFBACnetAccess::Btn_DelRowClick() {
  FinishEditing();
  ui::TableGrid* grid = SelectedGrid();
  if (!grid) return;
  const int row = grid->currentIndex().row();
  if (row < 0) return;
  // The question counts rows as the user does: grid row 4 is asked about as row 5.
  if (!ui::AskYesNo(this, ui::Q(texts_[Text::AccessDeleteRowQuestion] + std::to_string(row + 1)))) return;
  if (grid == ACG1) {
    DeleteRowAt(row, Tables.read);
  } else {
    DeleteRowAt(row, Tables.write);
  }
  grid->Reload();
  RecordChange();
}

bool TFBACnetAccess::Controllo_dati() {
  // The namespace is needed: inside the class the plain name finds this method, not the free
  // function that checks the rows.
  if (auto fault = rudoridavu::Controllo_dati(Tables, texts_)) {
    ui::ShowError(this, ui::Q(fault->text));
    return false;
  }
  return true;
}

// The read table is asked about first, and a No there skips the question for the write table, so
// the view stays on the row just shown.
bool TFBACnetAccess::MayDropRowsPastTableEnd() {
  const int type = Tables.App_BACnet_Type;
  const std::span<const BACnet_Read_Row> read(Tables.read);
  const std::span<const BACnet_Write_Row> write(Tables.write);
  return MayDropRows(AccessTable::Read, RowsPastTableEnd(read, type), TableEnd(read, type)) &&
         MayDropRows(AccessTable::Write, RowsPastTableEnd(write, type), TableEnd(write, type));
}

// Only asks. A Yes removes nothing from Tables here; it lets the save go on.
bool TFBACnetAccess::MayDropRows(AccessTable table, std::optional<RowSpan> past, std::size_t tableEnd) {
  if (!past) return true;
  const bool read = table == AccessTable::Read;
  const std::string question =
      TableEndQuestion(texts_, *past, tableEnd, texts_[read ? Msg::ReadTableName : Msg::WriteTableName],
                       texts_[TableEndHeaderSlot(table, Tables.App_BACnet_Type)]);
  if (ui::AskYesNo(this, ui::Q(question))) return true;
  ShowRow(read ? ACG1 : ACG2, int(past->first));
  return false;
}

// The tab is switched first, so that the grid is visible when it scrolls and takes the focus. The
// current column is kept; a grid without a current cell reports -1, which is raised to 0 because a
// negative column gives no valid cell.
void TFBACnetAccess::ShowRow(ui::TableGrid* grid, int row) {
  PC_BACnet->setCurrentWidget(grid);
  const QModelIndex cell = grid->Model()->index(row, std::max(grid->currentIndex().column(), 0));
  grid->setCurrentIndex(cell);
  grid->scrollTo(cell);
  grid->setFocus();
}

bool TFBACnetAccess::MaySaveDespiteFindings() {
  // Built afresh, since the map in the view may be stale while a grid is in front.
  const ModbusMap map = BuildModbusMap(Tables, texts_);
  if (map.findings.empty()) return true;
  const std::string question = FindingsText(map.findings, kFindingsAsked, texts_) + "\n\n" + texts_[Msg::MapSaveAnyway];
  if (ui::AskYesNo(this, ui::Q(question))) return true;
  const MapFinding& first = map.findings.front();
  // Findings count rows from 1, hence the subtraction. Each finding must name at least one row for
  // front() to be valid.
  ShowRow(first.table == AccessTable::Read ? ACG1 : ACG2, first.rows.front() - 1);
  return false;
}

// The order matters: a row fault stops the save outright, and the questions come only for tables
// that passed. Each early return leaves the window open and the file unwritten.
void TFBACnetAccess::Btn_OKClick() {
  FinishEditing();
  if (!Controllo_dati()) return;
  if (!MayDropRowsPastTableEnd()) return;
  if (!MaySaveDespiteFindings()) return;
  const std::string path = workspace_.BACnetAccessPath();
  if (loadFailed_ && !ui::AskReplaceUnreadableFile(this, texts_, path, Msg::ReplacementTablesShown)) return;
  const ui::ProjectFileSave saved =
      ui::SaveProjectFile(this, texts_, workspace_.ActiveProjectDir, path, shownFile_,
                          [&](std::string& error) { return WriteAccessTables(path, Tables, error); });
  // While the window stays open the flag is kept, so the next OK asks again before it replaces a
  // file that could not be read.
  if (saved != ui::ProjectFileSave::StayOpen) loadFailed_ = false;
  ui::CloseAfterSave(this, saved);
}

void TFBACnetAccess::Btn_Import_CSVClick() {
  FinishEditing();
  // The dialog reads the type while it is shown, so it is set before RunModal, as is the file
  // path.
  FImportEDEFile->App_BACnet_Type = Tables.App_BACnet_Type;
  const QString chosen = ui::ChooseOpenFile(this, ui::Q(texts_[Text::AccessImportEde]), ui::Q(workspace_.EdeFilePath),
                                            ui::Q(texts_[Msg::EdeFileFilter]));
  if (chosen.isEmpty()) return;
  // The dialog starts next time where the user found this file, import or not.
  workspace_.EdeFilePath = ui::S(QFileInfo(chosen).absolutePath());

  const std::string path = ui::S(chosen);
  if (!FileExists(path)) return;
  FImportEDEFile->EDE_File = path;
  if (ui::RunModal(FImportEDEFile) != QDialog::Accepted) return;

  // The dialog's choices are still readable after it has closed. Objects, byte swap, address and
  // integrity setting are passed on together.
  const EdePlacementResult placed = PlaceEdeObjects(
      Tables, FImportEDEFile->List_EDE_Var,
      {FImportEDEFile->Melcohit, FImportEDEFile->DeviceAddress(), FImportEDEFile->RegistersIntegrity()});
  if (!placed.Placed()) {
    ui::ShowError(this, ui::Q(EdeImportRefusal(texts_, placed)));
    return;
  }
  ReloadGrids();
  // The whole import is recorded once, so a single undo takes all its rows back. A refused import
  // returns earlier and adds no step.
  history_.Record(Tables);
}

void TFBACnetAccess::Btn_Export_MapClick() {
  FinishEditing();
  // Exports the rows as they stand in the grids, edits not yet saved included.
  ExportModbusMap(this, workspace_, texts_, BuildModbusMap(Tables, texts_), Tables.App_BACnet_Type);
}

}  // namespace rudoridavu
