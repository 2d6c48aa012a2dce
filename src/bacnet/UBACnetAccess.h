#pragma once

#include <QDialog>
#include <optional>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessEditHistory.h"
#include "bacnet/AccessRows.h"
#include "bacnet/AccessTablesFile.h"
#include "i18n/StringTable.h"
#include "platform/FileVersion.h"
#include "ui/LanguageAware.h"
#include "workspace/Workspace.h"

class QPushButton;
class QTabWidget;

namespace rudoridavu {

namespace ui {
class TableGrid;
class TitlePanel;
}  // namespace ui

class TFImportEDEFile;
class TModbusMapView;

// The client width of the access editor on a screen of the given width; a
// window that does not fit its screen's free area shrinks to it when shown.
constexpr int AccessEditorClientWidth(int screenWidth) { return screenWidth < 1271 ? 1000 : 1305; }

// "Set BACnet Access": the read and the write table of the open configuration
// as two grids, and the Modbus map of both beside them. Every showing starts from the file; OK checks the tables and
// writes them, Cancel writes nothing. Cancel, Escape and the close button ask
// before tables that differ from the file's are dropped. Undo and redo take
// back and make again every change of this showing, one at a time.
class TFBACnetAccess : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFBACnetAccess(Workspace& workspace, const StringTable& texts, QWidget* parent = nullptr);

  void Set_Lang() override;
  // Selects the read tab, reads the tables and sets the key column.
  void FormShow();
  // False after showing the fault of the first row that does not pass.
  bool Controllo_dati();

  // The rows the grids show and edit.
  AccessTables Tables;

  ui::TitlePanel* Title;
  QTabWidget* PC_BACnet;
  ui::TableGrid* ACG1;  // read table
  ui::TableGrid* ACG2;  // write table
  TModbusMapView* MapView;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_DelRow;
  QPushButton* Btn_InsRow;
  QPushButton* Btn_Import_CSV;
  QPushButton* Btn_Export_Map;
  TFImportEDEFile* FImportEDEFile;

 public slots:
  // Cancel, Escape and the close button come here.
  void reject() override;
  void Btn_OKClick();
  void Btn_DelRowClick();
  void Btn_InsRowClick();
  void Btn_Import_CSVClick();
  void Btn_Export_MapClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetKeyColumn();
  std::string BACnetTypeNotice(const AccessTablesFileRead& read) const;
  // Writes an open cell editor's text into its row, as before any table-wide action.
  void FinishEditing();
  // The grid of the tab shown; nullptr on the map.
  ui::TableGrid* SelectedGrid() const;
  void ReloadGrids();
  // The user changed the rows: the change is a step of the history, and the map follows.
  void RecordChange();
  // Undo (back) or redo, shown at the row it changes.
  void UndoOrRedo(bool back);
  // The rows changed: the map follows them, at once when it is shown, else when it is next shown.
  void TablesEdited();
  void ShowMapIfStale();
  void TabChanged();
  // True when the map has no findings, or the user saves anyway; No shows the first row concerned.
  bool MaySaveDespiteFindings();
  bool TablesChanged() const;
  // True when no row past a table's end holds data, or the user lets such rows go; No shows the first of them.
  bool MayDropRowsPastTableEnd();
  bool MayDropRows(AccessTable table, std::optional<RowSpan> past, std::size_t tableEnd);
  // Selects the grid's tab and makes the row current, in view.
  void ShowRow(ui::TableGrid* grid, int row);

  Workspace& workspace_;
  const StringTable& texts_;
  // The tables as the file gave them at this showing.
  AccessTables shownTables_;
  // The access file could not be read: writing over it needs the user's consent.
  bool loadFailed_ = false;
  // The access file as this showing read it: OK asks before it replaces another program's change.
  FileVersion shownFile_;
  // The map view shows rows older than the grids'.
  bool mapStale_ = true;
  // The changes of this showing, for undo and redo.
  AccessEditHistory history_;
};

}  // namespace rudoridavu
