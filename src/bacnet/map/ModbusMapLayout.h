#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bacnet/map/ModbusMap.h"

namespace rudoridavu {

// The picture of an image draws its 16-bit registers as cells, a fixed number
// to a line, two bytes to a cell; a byte's column is its place on its line.
inline constexpr int kRegistersPerLine = 16;
inline constexpr int kBytesPerLine = 2 * kRegistersPerLine;
inline constexpr int kImageLines = kImageBytes / kBytesPerLine;

// Consecutive bytes on one line of the picture.
struct LineRun {
  int line = 0;
  int firstColumn = 0;  // the byte column of the first byte
  int columns = 0;      // bytes

  bool operator==(const LineRun&) const = default;
};

// The bytes [first, end) cut at the line ends and at the end of the image.
std::vector<LineRun> LineRunsOf(std::int64_t first, std::int64_t end);

// One line's piece of a row's value.
struct MapSpan {
  std::size_t entry = 0;  // in the image's entries
  LineRun run;
  // Values that share bytes (overlapping ones, and one-byte values apart by
  // their start bits) lie in lanes, one above the other, so that none hides
  // another; lanes is how many the values sharing bytes with this one take.
  int lane = 0;
  int lanes = 1;
  bool clash = false;     // the row takes part in an overlap
  bool labelled = false;  // the piece that carries the row number: the widest, the first of equals
};

constexpr std::array<int, kImageLines> OneLaneEach() {
  std::array<int, kImageLines> lanes{};
  lanes.fill(1);
  return lanes;
}

struct ImageLayout {
  std::vector<MapSpan> spans;
  std::vector<LineRun> clashRuns;  // the bytes two rows clash on
  int usedBytes = 0;               // bytes of the image that some row takes
  // How many lanes each line of the picture holds: the most any of its values share.
  std::array<int, kImageLines> lineLanes = OneLaneEach();
  std::optional<std::int64_t> firstUsedRegister;  // none when no row lies in the image
};

// How the entries of one table (in byte order) lie on the picture of its image;
// the findings tell which rows overlap.
ImageLayout LayOutImage(std::span<const MapEntry> entries, std::span<const MapFinding> findings, AccessTable table);

}  // namespace rudoridavu
