#pragma once

#include <QWidget>
#include <array>

#include "bacnet/ModbusMap.h"
#include "bacnet/ModbusMapLayout.h"
#include "i18n/StringTable.h"

class QLabel;
class QListWidget;
class QTableView;

namespace rudoridavu {

class TModbusMapPicture;
class MapListModel;

// The "Modbus Map" page of the access editor: the picture of each image with
// its caption, the findings, and the list of every placed row sorted by
// register. A double click on a span, a list line or a finding activates the
// row it concerns.
class TModbusMapView : public QWidget {
  Q_OBJECT

 public:
  TModbusMapView(const StringTable& texts, QWidget* parent = nullptr);

  void SetMap(ModbusMap map);
  const ModbusMap& Map() const { return map_; }
  void Set_Lang();

  TModbusMapPicture* ReadPicture;
  TModbusMapPicture* WritePicture;
  QLabel* ReadCaption;
  QLabel* WriteCaption;
  QListWidget* Findings;
  QTableView* List;

 signals:
  // row counts from 1.
  void rowActivated(AccessTable table, int row);

 private:
  void ShowCaptions();
  void SizeListColumns();
  void ShowFindings();

  const StringTable& texts_;
  ModbusMap map_;
  std::array<ImageLayout, 2> layouts_;  // read, write
  MapListModel* model_;
};

}  // namespace rudoridavu
