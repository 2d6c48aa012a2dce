#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/ModbusMapLayout.h"
#include "i18n/StringTable.h"

class QLabel;
class QListWidget;
class QScrollArea;
class QTabWidget;
class QTableView;

namespace rudoridavu {

class TModbusMapPicture;
class MapListModel;

// The "Modbus Map" page of the access editor: the picture of one image at a
// time, read or write as its tab chooses, with its caption; the findings; and
// the list of every placed row sorted by register. A double click on a span, a
// list line or a finding activates the row it concerns.
//
// Each showing of the window opens the pictures at their first used register,
// on the read image (the write image when only it holds rows); while the
// window stays open they stay where the user leaves them.
class TModbusMapView : public QWidget {
  Q_OBJECT

 public:
  TModbusMapView(const StringTable& texts, QWidget* parent = nullptr);

  void SetMap(ModbusMap map);
  const ModbusMap& Map() const { return map_; }
  void Set_Lang();

  QTabWidget* Images;  // the read image's page, then the write image's
  TModbusMapPicture* ReadPicture;
  TModbusMapPicture* WritePicture;
  QScrollArea* ReadScroll;
  QScrollArea* WriteScroll;
  QLabel* ReadCaption;
  QLabel* WriteCaption;
  QListWidget* Findings;
  QTableView* List;

 signals:
  // row counts from 1.
  void rowActivated(AccessTable table, int row);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* ImagePage(QLabel* caption, QScrollArea* scroll, TModbusMapPicture* picture);
  // Marks both pictures to open at their first used register, on the image that holds rows.
  void OpenAtFirstUse();
  // Scrolls the picture shown to its first used register, when it is still to open there.
  void ScrollShownImage();
  void ShowCaptions();
  void SizeListColumns();
  void ShowFindings();

  const StringTable& texts_;
  ModbusMap map_;
  std::array<ImageLayout, 2> layouts_;  // read, write
  MapListModel* model_;
  // A new showing of the window opens the pictures afresh.
  QPointer<QWidget> watchedWindow_;
  bool openAfresh_ = true;
  std::array<bool, 2> scrollToFirstUse_{};  // read, write: still to be scrolled there
};

}  // namespace rudoridavu
