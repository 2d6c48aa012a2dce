/*
 * Turns the lane layout of an image into pixel rectangles, from which both the widget and the
 * printed document draw. The constructor sums the line heights into a table of line tops, and byte
 * runs, span boxes and the row numbers fitted into them are placed from that table.
 */
#include "bacnet/map/UModbusMapGeometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

namespace rudoridavu {
namespace {

constexpr double kSpanInset = 1.5;
// The type of a row number, largest first; the last is squeezed where it is still too wide.
constexpr int kLabelPixelSizes[] = {10, 8, 7};
// The room a number leaves at each side within its box.
constexpr double kLabelPadding = 0.5;

MapLabel LabelOf(const MapSpan& span, const MapEntry& value, QRectF box) {
  // A one-byte value's number stands above the mark of its start bit.
  if (value.numByte == 1) box.setBottom(box.bottom() - kMapBitMarkHeight);
  MapLabel label{.entry = span.entry,
                 .row = value.row,
                 .clash = span.clash,
                 .text = QString::number(value.row),
                 .box = box,
                 .font = QFont(),
                 .squeeze = 1};
  const double room = box.width() - 2 * kLabelPadding;
  // Stops at the first type that fits. A one-byte box is 15 - 2 * 1.5 = 12 wide, which leaves 11
  // for the number; the squeeze falls below 1 only where 7 pixel type is still wider than that.
  for (int pixelSize : kLabelPixelSizes) {
    label.font = MapPictureFont(pixelSize);
    const double width = QFontMetricsF(label.font).horizontalAdvance(label.text);
    label.squeeze = std::min(1.0, room / width);
    if (width <= room) break;
  }
  return label;
}

}  // namespace

QFont MapPictureFont(int pixelSize) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixelSize);
  return font;
}

MapPictureGeometry::MapPictureGeometry(const ImageLayout& layout) {
  // A running sum with one slot more than there are lines, so that LineHeight can subtract
  // neighbours for the last line too: lanes of 1, 2 and 1 give tops 0, 16, 48 and 64.
  for (std::size_t line = 0; line < std::size_t(kImageLines); ++line) {
    tops_[line + 1] = tops_[line] + layout.lineLanes[line] * kMapLaneHeight;
  }
}

// The extra pixel keeps the right and bottom border lines, drawn exactly at these coordinates,
// inside the picture.
QSize MapPictureGeometry::Size() const { return QSize(int(CellsRight()) + 1, int(tops_.back()) + 1); }

QRectF MapPictureGeometry::ByteRunRect(const LineRun& run) const {
  return {CellsLeft() + run.firstColumn * kMapByteWidth, LineTop(run.line), run.columns * kMapByteWidth,
          LineHeight(run.line)};
}

QRectF MapPictureGeometry::SpanRect(const MapSpan& span) const {
  const QRectF run = ByteRunRect(span.run);
  const double laneHeight = run.height() / span.lanes;
  return QRectF(run.left(), run.top() + span.lane * laneHeight, run.width(), laneHeight)
      .adjusted(kSpanInset, kSpanInset, -kSpanInset, -kSpanInset);
}

std::vector<MapLabel> MapLabels(std::span<const MapEntry> entries, const ImageLayout& layout,
                                const MapPictureGeometry& geometry) {
  std::vector<MapLabel> labels;
  for (const MapSpan& span : layout.spans) {
    if (span.labelled) labels.push_back(LabelOf(span, entries[span.entry], geometry.SpanRect(span)));
  }
  return labels;
}

}  // namespace rudoridavu
