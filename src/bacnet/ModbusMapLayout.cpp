#include "bacnet/ModbusMapLayout.h"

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
  std::bitset<8> bits;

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

// The one-byte values at each byte get lanes in the order they come.
void SetLanes(std::vector<MapSpan>& spans, std::span<const MapEntry> entries) {
  for (std::size_t i = 0; i < spans.size();) {
    std::size_t end = i;
    std::vector<std::size_t> oneByte;
    while (end < spans.size() && entries[spans[end].entry].position == entries[spans[i].entry].position) {
      if (entries[spans[end].entry].numByte == 1) oneByte.push_back(end);
      ++end;
    }
    for (std::size_t lane = 0; lane < oneByte.size(); ++lane) {
      spans[oneByte[lane]].lane = int(lane);
      spans[oneByte[lane]].lanes = int(oneByte.size());
    }
    i = end;
  }
}

std::vector<LineRun> ClashRuns(const std::array<ByteUse, kImageBytes>& use) {
  std::vector<LineRun> runs;
  for (int byte = 0; byte < kImageBytes;) {
    if (!use[byte].Clash()) {
      ++byte;
      continue;
    }
    int end = byte;
    while (end < kImageBytes && use[end].Clash()) ++end;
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
  auto use = std::make_unique<std::array<ByteUse, kImageBytes>>();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MapEntry& entry = entries[i];
    const bool clash = std::size_t(entry.row) < overlapping.size() && overlapping[std::size_t(entry.row)];
    bool first = true;
    for (const LineRun& run : LineRunsOf(entry.position, entry.EndByte())) {
      layout.spans.push_back({.entry = i, .run = run, .clash = clash, .first = first});
      first = false;
    }
    for (std::int64_t byte = ClipToImage(entry.position); byte < ClipToImage(entry.EndByte()); ++byte) {
      ByteUse& byteUse = (*use)[std::size_t(byte)];
      if (entry.numByte == 1) {
        ++byteUse.oneByteValues;
        byteUse.bits.set(std::size_t(std::clamp<std::int64_t>(entry.startBit, 0, 7)));
      } else {
        ++byteUse.wholeValues;
      }
    }
  }
  SetLanes(layout.spans, entries);
  layout.usedBytes = int(std::ranges::count_if(*use, &ByteUse::Used));
  layout.clashRuns = ClashRuns(*use);
  return layout;
}

}  // namespace rudoridavu
