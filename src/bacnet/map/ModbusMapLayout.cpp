#include "bacnet/map/ModbusMapLayout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>

namespace rudoridavu {
namespace {

// What takes one byte: values of several bytes, and one-byte values by their start bits.
struct ByteUse {
  int wholeValues = 0;
  int oneByteValues = 0;
  std::bitset<kLastStartBit + 1> bits;

  bool Used() const { return wholeValues + oneByteValues > 0; }
  // One-byte values with distinct start bits share a byte; anything else that meets there clashes.
  bool Clash() const {
    return wholeValues > 1 || (wholeValues == 1 && oneByteValues > 0) || oneByteValues > int(bits.count());
  }
};

std::int64_t ClipToImage(std::int64_t byte) { return std::clamp<std::int64_t>(byte, 0, kImageBytes); }

std::vector<bool> RowsInOverlaps(std::span<const MapFinding> findings, AccessTable table) {
  std::vector<bool> rows;
  for (const MapFinding& finding : findings) {
    if (finding.kind != FindingKind::Overlap || finding.table != table) continue;
    for (int row : finding.rows) {
      if (std::size_t(row) >= rows.size()) rows.resize(std::size_t(row) + 1);
      rows[std::size_t(row)] = true;
    }
  }
  return rows;
}

// Each value takes the lowest lane that no earlier value sharing its bytes
// holds; the values that share bytes, directly or through others, are a group
// whose values all count the lanes the group takes.
std::vector<int> LanesOf(std::span<const MapEntry> entries, std::vector<int>& groupLanes) {
  std::vector<int> lanes(entries.size(), 0);
  groupLanes.assign(entries.size(), 1);
  std::vector<std::int64_t> laneEnds;  // one past the last byte of the last value in each lane
  std::size_t groupStart = 0;
  std::int64_t groupEnd = 0;
  auto closeGroup = [&](std::size_t end) {
    for (std::size_t i = groupStart; i < end; ++i) groupLanes[i] = int(laneEnds.size());
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MapEntry& entry = entries[i];
    if (i > 0 && entry.position >= groupEnd) {
      closeGroup(i);
      laneEnds.clear();
      groupStart = i;
    }
    const auto free = std::ranges::find_if(laneEnds, [&](std::int64_t end) { return end <= entry.position; });
    lanes[i] = int(free - laneEnds.begin());
    if (free == laneEnds.end()) {
      laneEnds.push_back(entry.EndByte());
    } else {
      *free = entry.EndByte();
    }
    groupEnd = i == groupStart ? entry.EndByte() : std::max(groupEnd, entry.EndByte());
  }
  closeGroup(entries.size());
  return lanes;
}

// The piece of a value that carries its row number: the widest, the first of equals.
void MarkLabelledPieces(std::span<MapSpan> pieces) {
  if (pieces.empty()) return;
  std::ranges::max_element(pieces, [](const MapSpan& a, const MapSpan& b) {
    return a.run.columns < b.run.columns;
  })->labelled = true;
}

std::vector<LineRun> ClashRuns(const std::array<ByteUse, kImageBytes>& use) {
  std::vector<LineRun> runs;
  for (int byte = 0; byte < kImageBytes;) {
    if (!use[static_cast<std::size_t>(byte)].Clash()) {
      ++byte;
      continue;
    }
    int end = byte;
    while (end < kImageBytes && use[static_cast<std::size_t>(end)].Clash()) ++end;
    for (const LineRun& run : LineRunsOf(byte, end)) runs.push_back(run);
    byte = end;
  }
  return runs;
}

}  // namespace

std::vector<LineRun> LineRunsOf(std::int64_t first, std::int64_t end) {
  std::vector<LineRun> runs;
  for (std::int64_t byte = ClipToImage(first); byte < ClipToImage(end);) {
    const std::int64_t lineEnd = std::min((byte / kBytesPerLine + 1) * kBytesPerLine, ClipToImage(end));
    runs.push_back({int(byte / kBytesPerLine), int(byte % kBytesPerLine), int(lineEnd - byte)});
    byte = lineEnd;
  }
  return runs;
}

ImageLayout LayOutImage(std::span<const MapEntry> entries, std::span<const MapFinding> findings, AccessTable table) {
  ImageLayout layout;
  const std::vector<bool> overlapping = RowsInOverlaps(findings, table);
  std::vector<int> groupLanes;
  const std::vector<int> lanes = LanesOf(entries, groupLanes);
  auto use = std::make_unique<std::array<ByteUse, kImageBytes>>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MapEntry& entry = entries[i];
    const bool clash = std::size_t(entry.row) < overlapping.size() && overlapping[std::size_t(entry.row)];
    const std::size_t firstPiece = layout.spans.size();
    for (const LineRun& run : LineRunsOf(entry.position, entry.EndByte())) {
      layout.spans.push_back({.entry = i, .run = run, .lane = lanes[i], .lanes = groupLanes[i], .clash = clash});
      int& lineLanes = layout.lineLanes[std::size_t(run.line)];
      lineLanes = std::max(lineLanes, groupLanes[i]);
    }
    MarkLabelledPieces(std::span(layout.spans).subspan(firstPiece));
    for (std::int64_t byte = ClipToImage(entry.position); byte < ClipToImage(entry.EndByte()); ++byte) {
      ByteUse& byteUse = (*use)[std::size_t(byte)];
      if (entry.numByte == 1) {
        ++byteUse.oneByteValues;
        byteUse.bits.set(std::size_t(std::clamp<std::int64_t>(entry.startBit, 0, kLastStartBit)));
      } else {
        ++byteUse.wholeValues;
      }
    }
  }
  if (!entries.empty() && entries.front().position < kImageBytes)
    layout.firstUsedRegister = entries.front().position / 2;
  layout.usedBytes = int(std::ranges::count_if(*use, &ByteUse::Used));
  layout.clashRuns = ClashRuns(*use);
  return layout;
}

}  // namespace rudoridavu
