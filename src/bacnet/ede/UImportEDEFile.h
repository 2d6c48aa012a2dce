#pragma once

#include <map>

#include <QDialog>
#include <string>
#include <vector>

#include "bacnet/ede/EdeDevices.h"
#include "bacnet/ede/EdeObjects.h"
#include "bacnet/ede/EdePreview.h"
#include "i18n/StringTable.h"
#include "ui/LanguageAware.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rudoridavu {

namespace ui {
class TableGrid;
class TitlePanel;
}  // namespace ui

// "Import BACnet EDE File": lists the usable objects of EDE_File and lets the
// user choose which are imported, into which table, with which byte swap, and
// type the device's address. A file with the objects of several devices lists
// those of one device at a time, the one chosen; the first at first. Every
// showing reads the file afresh; the objects stay readable after the window has
// closed. Enter is OK wherever the focus is; Escape, Cancel and the close button
// ask before they drop a changed selection.
class TFImportEDEFile : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFImportEDEFile(const StringTable& texts, QWidget* parent = nullptr);

  void Set_Lang() override;
  // Reads EDE_File into List_EDE_Var and the preview, and says what keeps the
  // file from being read or leaves nothing in it to import. False when there
  // is nothing to import.
  bool FormShow();
  // A file with nothing to import gets its message and no window (Rejected).
  int exec() override;
  void reject() override;
  std::string DeviceAddress() const;
  bool RegistersIntegrity() const;

  // Set by the caller before showing.
  std::string EDE_File;
  int App_BACnet_Type = 0;

  // Read by the caller after OK: the objects of the device chosen.
  EdeObjects List_EDE_Var;
  bool Melcohit = false;

  ui::TitlePanel* Title;
  QLabel* L_Address;
  QLineEdit* E_Address;
  QCheckBox* CB_Registers_Integrity;
  QLabel* L_Device;  // the device choice shows only for a file with two or more devices
  QComboBox* CB_Device;
  ui::TableGrid* SG_EDE;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
  QPushButton* Btn_Select_All;
  QPushButton* Btn_Unselect_All;

 public slots:
  void Btn_OKClick();
  void Btn_Select_AllClick();
  void Btn_Unselect_AllClick();
  void CB_DeviceChange(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CheckBoxClicked(int row, int column, bool ticked);
  void HeaderDoubleClicked(int column);
  void Redraw();
  void ShowDeviceChoice();
  bool SelectionChanged() const;

  const StringTable& texts_;
  std::vector<EdePreviewRow> preview_;
  EdeObjects fileObjects_;  // every listed object of the file, whatever its device
  // The choices made for each device shown, by its place in the device box: going
  // back to a device finds its ticks as they were left.
  std::map<int, EdeObjects> deviceChoices_;
  int shownDevice_ = -1;
  std::vector<EdeDevice> devices_;
  // What the showing started with, to tell whether Cancel drops a change.
  std::string shownAddress_;
  bool shownIntegrity_ = false;
  bool readForShowing_ = false;  // exec read the file before showing the window
};

}  // namespace rudoridavu
