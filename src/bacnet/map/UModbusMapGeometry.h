#pragma once

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "bacnet/map/ModbusMapLayout.h"

namespace rudoridavu {

// The picture of an image at its natural size, in pixels: the first register
// of each line down the left, then the line's register cells, two bytes each.
inline constexpr double kMapByteWidth = 15;
inline constexpr double kMapLaneHeight = 16;  // a line of one lane; a line of n lanes is n times as tall
inline constexpr double kMapLineLabelWidth = 36;
inline constexpr double kMapBitMarkHeight = 3;  // a one-byte value's start bit, under its byte

// The type of the picture's texts, in pixels.
QFont MapPictureFont(int pixelSize);

// Where the lines, byte runs and spans of one image's picture lie.
class MapPictureGeometry {
 public:
  explicit MapPictureGeometry(const ImageLayout& layout);

  QSize Size() const;
  double LineTop(int line) const { return tops_[std::size_t(line)]; }
  double LineHeight(int line) const { return tops_[std::size_t(line) + 1] - tops_[std::size_t(line)]; }
  double CellsLeft() const { return kMapLineLabelWidth; }
  double CellsRight() const { return kMapLineLabelWidth + kBytesPerLine * kMapByteWidth; }
  // The bytes of a run over the whole height of their line.
  QRectF ByteRunRect(const LineRun& run) const;
  // A span's box: its bytes, in its lane of its line.
  QRectF SpanRect(const MapSpan& span) const;

 private:
  std::array<double, kImageLines + 1> tops_{};
};

// A row number as the picture writes it on the widest piece of the row's value.
struct MapLabel {
  std::size_t entry = 0;  // in the image's entries
  int row = 0;
  bool clash = false;  // its row takes part in an overlap
  QString text;
  QRectF box;  // the number is centred in it
  QFont font;
  // How much narrower than its type the number is drawn: 1, or less where
  // even the smallest type is too wide for a one-byte value.
  double squeeze = 1;
};

// The number of every value that lies in the image, each in its own span's
// box; a narrow value's number in smaller type.
std::vector<MapLabel> MapLabels(std::span<const MapEntry> entries, const ImageLayout& layout,
                                const MapPictureGeometry& geometry);

}  // namespace rudoridavu
