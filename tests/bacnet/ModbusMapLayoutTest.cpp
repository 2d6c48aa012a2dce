#include <gtest/gtest.h>

#include <vector>

#include "bacnet/ModbusMapLayout.h"
#include "bacnet/ModbusMapTexts.h"

namespace rudoridavu {
namespace {

MapEntry Entry(int row, std::int64_t position, std::int64_t numByte, std::int64_t startBit = 0) {
  MapEntry entry;
  entry.row = row;
  entry.position = position;
  entry.numByte = numByte;
  entry.startBit = startBit;
  return entry;
}

TEST(ModbusMapLineRuns, CutAValueAtTheLineEndsAndTheImageEnd) {
  struct Case {
    std::int64_t first;
    std::int64_t end;
    std::vector<LineRun> runs;
  };
  const Case cases[] = {
      {0, 4, {{0, 0, 4}}},
      {30, 36, {{0, 30, 2}, {1, 0, 4}}},
      {31, 32, {{0, 31, 1}}},
      {0, 100, {{0, 0, 32}, {1, 0, 32}, {2, 0, 32}, {3, 0, 4}}},
      {2046, 2050, {{kImageLines - 1, 30, 2}}},
      {2048, 2052, {}},
      {0, std::int64_t(1) << 40, {}},  // only its count matters, below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::vector<LineRun> runs = LineRunsOf(c.first, c.end);
    if (c.end > kImageBytes * 2) {
      EXPECT_EQ(runs.size(), std::size_t(kImageLines)) << "a huge value is cut at the end of the image";
      continue;
    }
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(ModbusMapLayout, MarksTheRowsOfOverlapsAndTheBytesTheyClashOn) {
  const std::vector<MapEntry> entries = {Entry(1, 0, 4), Entry(2, 2, 4), Entry(3, 8, 2)};
  const std::vector<MapFinding> findings = {{FindingKind::Overlap, AccessTable::Read, {1, 2}, ""},
                                            {FindingKind::Overlap, AccessTable::Write, {3, 4}, ""}};
  const ImageLayout layout = LayOutImage(entries, findings, AccessTable::Read);
  ASSERT_EQ(layout.spans.size(), 3u);
  EXPECT_TRUE(layout.spans[0].clash);
  EXPECT_TRUE(layout.spans[1].clash);
  EXPECT_FALSE(layout.spans[2].clash) << "row 3 of the write table is another row";
  EXPECT_EQ(layout.clashRuns, (std::vector<LineRun>{{0, 2, 2}}));
  EXPECT_EQ(layout.usedBytes, 8);
}

TEST(ModbusMapLayout, OneByteValuesShareAByteInLanesAndClashOnlyOnOneBit) {
  const std::vector<MapEntry> entries = {Entry(1, 6, 1, 0), Entry(2, 6, 1, 3), Entry(3, 6, 1, 3), Entry(4, 7, 1)};
  const ImageLayout layout = LayOutImage(entries, {}, AccessTable::Read);
  ASSERT_EQ(layout.spans.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.spans[i].lane, i);
    EXPECT_EQ(layout.spans[i].lanes, 3);
  }
  EXPECT_EQ(layout.spans[3].lanes, 1);
  EXPECT_EQ(layout.clashRuns, (std::vector<LineRun>{{0, 6, 1}})) << "two rows on bit 3";
  EXPECT_EQ(layout.usedBytes, 2);

  const std::vector<MapEntry> apart = {Entry(1, 6, 1, 0), Entry(2, 6, 1, 3)};
  EXPECT_TRUE(LayOutImage(apart, {}, AccessTable::Read).clashRuns.empty());
}

TEST(ModbusMapLayout, AValueAcrossLinesIsLabelledOnceAndAValuePastTheEndIsCut) {
  const std::vector<MapEntry> entries = {Entry(5, 28, 8), Entry(6, 2044, 8)};
  const ImageLayout layout = LayOutImage(entries, {}, AccessTable::Write);
  ASSERT_EQ(layout.spans.size(), 3u);
  EXPECT_TRUE(layout.spans[0].first);
  EXPECT_FALSE(layout.spans[1].first);
  EXPECT_EQ(layout.spans[1].run, (LineRun{1, 0, 4}));
  EXPECT_EQ(layout.spans[2].run, (LineRun{kImageLines - 1, 28, 4}));
  EXPECT_EQ(layout.usedBytes, 12);
}

TEST(ModbusMapFindingsText, ListsTheFirstFindingsAndCountsTheRest) {
  std::vector<MapFinding> findings;
  for (int n = 1; n <= 8; ++n)
    findings.push_back({FindingKind::OddStart, AccessTable::Read, {n}, "F" + std::to_string(n)});
  const StringTable texts;
  EXPECT_EQ(FindingsText(std::span(findings).first(2), 6, texts), "F1\nF2");
  EXPECT_EQ(FindingsText(std::span(findings).first(6), 6, texts), "F1\nF2\nF3\nF4\nF5\nF6");
  EXPECT_EQ(FindingsText(findings, 6, texts), "F1\nF2\nF3\nF4\nF5\nF6\n... and 2 more.");
}

TEST(ModbusMapTexts, ClashesNameOneRowOrMany) {
  const StringTable texts;
  EXPECT_EQ(ClashesText({}, texts), "");
  EXPECT_EQ(ClashesText({7}, texts), "Clashes with row 7");
  EXPECT_EQ(ClashesText({1, 7, 12}, texts), "Clashes with rows 1, 7, 12");
}

}  // namespace
}  // namespace rudoridavu
