#pragma once

#include <QRectF>
#include <QSize>
#include <QWidget>
#include <optional>
#include <span>

#include "bacnet/ModbusMapLayout.h"
#include "i18n/StringTable.h"

class QPainter;

namespace rudoridavu {

// The picture of one image at its natural size: the first register of each
// line down the left, then the line's register cells.
QSize MapPictureSize();
// Where a span lies on the picture at its natural size.
QRectF MapSpanRect(const MapSpan& span);
// Paints the picture at its natural size from the painter's origin: free
// registers plain, each row's value a coloured span with its row number, a
// one-byte value's start bit as a mark under its byte, clashing bytes red.
// Spans outside exposed (when given) are left out.
void PaintMapPicture(QPainter& painter, std::span<const MapEntry> entries, const ImageLayout& layout,
                     const QRectF& exposed = QRectF());

// The picture of one table's image in the access editor. Hovering a span
// names its row; a double click on it activates the row.
class TModbusMapPicture : public QWidget {
  Q_OBJECT

 public:
  TModbusMapPicture(const StringTable& texts, QWidget* parent = nullptr);

  // The entries and layout belong to the caller and must outlive the next call.
  void SetImage(std::span<const MapEntry> entries, const ImageLayout* layout);
  // The row of the value at a point (from 1); 0 on a free byte.
  int RowAt(QPoint point) const;
  // The text a hover over the row shows.
  QString RowTip(int row) const;
  // The centre of the first span of a row, or nothing when the row has none.
  std::optional<QPoint> RowCentre(int row) const;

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
  const ImageLayout* layout_ = nullptr;
};

}  // namespace rudoridavu
