#pragma once

#include <map>

#include <QDialog>
#include <string>
#include <vector>

#include "bacnet/EdeDevices.h"
#include "bacnet/EdeObjects.h"
#include "bacnet/EdePreview.h"
#include "i18n/StringTable.h"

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
// those of one device at a time, the one chosen; the first at first. Every showing reads the file afresh; the objects
// stay readable after the window has closed. The window keeps the texts it was
// created with.
class TFImportEDEFile : public QDialog {
  Q_OBJECT

 public:
  TFImportEDEFile(const StringTable& texts, QWidget* parent = nullptr);

  void Set_Lang();
  // Reads EDE_File into List_EDE_Var and the preview.
  void FormShow();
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

 private:
  bool CheckBoxClicked(int row, int column, bool ticked);
  void HeaderDoubleClicked(int column);
  void Redraw();
  void ShowDeviceChoice();

  const StringTable& texts_;
  std::vector<EdePreviewRow> preview_;
  EdeObjects fileObjects_;  // every listed object of the file, whatever its device
  // The choices made for each device shown, by its place in the device box: going
  // back to a device finds its ticks as they were left.
  std::map<int, EdeObjects> deviceChoices_;
  int shownDevice_ = -1;
  std::vector<EdeDevice> devices_;
};

}  // namespace rudoridavu
