#pragma once

#include <QRectF>
#include <QSize>
#include <QWidget>
#include <optional>
#include <span>
#include <vector>

#include "bacnet/map/ModbusMapLayout.h"
#include "bacnet/map/UModbusMapGeometry.h"
#include "i18n/StringTable.h"

class QPainter;

namespace rudoridavu {

// Paints the picture of one image at its natural size (MapPictureGeometry)
// from the painter's origin: free registers plain, each row's value a coloured
// span with its row number, a one-byte value's start bit as a mark under its
// byte, values that share bytes one above the other, clashing bytes red and
// hatched. Spans outside exposed (when given) are left out.
void PaintMapPicture(QPainter& painter, std::span<const MapEntry> entries, const ImageLayout& layout,
                     const QRectF& exposed = QRectF());

// The picture of one table's image in the access editor. Hovering a span
// names its row and the rows it clashes with; a double click on it activates the row.
class TModbusMapPicture : public QWidget {
  Q_OBJECT

 public:
  TModbusMapPicture(const StringTable& texts, QWidget* parent = nullptr);

  // The entries, layout and findings belong to the caller and must outlive the next call.
  void SetImage(std::span<const MapEntry> entries, const ImageLayout* layout, std::span<const MapFinding> findings);
  // The row of the value at a point (from 1); 0 on a free byte.
  int RowAt(QPoint point) const;
  // The text a hover over the row shows.
  QString RowTip(int row) const;
  // The centre of the first span of a row, or nothing when the row has none.
  std::optional<QPoint> RowCentre(int row) const;
  // The row numbers as the picture writes them.
  const std::vector<MapLabel>& Labels() const { return labels_; }
  // Where the line of the image's first used register starts; nothing when no row lies in the image.
  std::optional<int> FirstUsedTop() const;

  QSize sizeHint() const override;

 signals:
  void rowActivated(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const MapEntry* EntryAt(QPoint point) const;

  const StringTable& texts_;
  std::span<const MapEntry> entries_;
  std::span<const MapFinding> findings_;
  const ImageLayout* layout_ = nullptr;
  MapPictureGeometry geometry_{ImageLayout()};
  std::vector<MapLabel> labels_;
};

}  // namespace rudoridavu
