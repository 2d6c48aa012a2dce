/*
 * Checks how values given as byte ranges are laid out on an image with 32 bytes to a line, and the
 * texts that go with it. A range is cut into runs of line, column and length; the layout then
 * gives the pieces lanes, clash marks and labels. Entries are handed over in byte order, with no
 * access table involved. The last three tests compare finished strings instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "bacnet/map/ModbusMapLayout.h"
#include "bacnet/map/ModbusMapTexts.h"

namespace rudoridavu {
namespace {

// The register fields keep their defaults, so the first used register that the layout reports has
// to come from the byte position.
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
    // Of these cases only the one ending at 2^40 passes twice the image size; 2050 and 2052 still
    // get their runs compared below.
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
  // Rows 1 and 2 hold bytes 0 to 3 and 2 to 5, so they clash on 2 and 3. Shared bytes count once
  // as used: 0 to 5 plus 8 and 9 make 8.
  EXPECT_EQ(layout.clashRuns, (std::vector<LineRun>{{0, 2, 2}}));
  EXPECT_EQ(layout.usedBytes, 8);
}

// Values that share bytes lie one above the other, each in the lowest lane
// free over its bytes; a line is as tall as the most lanes of its values.
TEST(ModbusMapLayout, ValuesThatShareBytesTakeLanesSoThatNoneHidesAnother) {
  struct Case {
    const char* name;
    std::vector<MapEntry> entries;               // in byte order
    std::vector<std::pair<int, int>> lanes;      // lane and lanes of each value's first piece
    std::vector<std::pair<int, int>> lineLanes;  // lines that hold more than one lane
  };
  const Case cases[] = {
      {"apart", {Entry(1, 0, 4), Entry(2, 4, 4)}, {{0, 1}, {0, 1}}, {}},
      {"overlap", {Entry(1, 0, 4), Entry(2, 2, 4), Entry(3, 8, 2)}, {{0, 2}, {1, 2}, {0, 1}}, {{0, 2}}},
      {"a lane is free again after its value",
       {Entry(1, 0, 4), Entry(2, 2, 4), Entry(3, 4, 4)},
       {{0, 2}, {1, 2}, {0, 2}},
       {{0, 2}}},
      {"one value over three",
       {Entry(1, 0, 12), Entry(2, 0, 2), Entry(3, 4, 2), Entry(4, 4, 2)},
       {{0, 3}, {1, 3}, {1, 3}, {2, 3}},
       {{0, 3}}},
      {"nine at one place",
       {Entry(1, 100, 4), Entry(2, 100, 4), Entry(3, 100, 4), Entry(4, 100, 4), Entry(5, 100, 4), Entry(6, 100, 4),
        Entry(7, 100, 4), Entry(8, 100, 4), Entry(9, 100, 4)},
       {{0, 9}, {1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 9}},
       {{3, 9}}},
      {"across a line end", {Entry(1, 28, 8), Entry(2, 32, 2)}, {{0, 2}, {1, 2}}, {{0, 2}, {1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageLayout layout = LayOutImage(c.entries, {}, AccessTable::Read);
    std::vector<std::pair<int, int>> lanes;
    // No entry has this index, so the first span counts as a new value. Further pieces of a value
    // follow its first one directly and are skipped.
    std::size_t last = c.entries.size();
    for (const MapSpan& span : layout.spans) {
      if (span.entry != last) lanes.emplace_back(span.lane, span.lanes);
      last = span.entry;
    }
    EXPECT_EQ(lanes, c.lanes);
    std::vector<std::pair<int, int>> lineLanes;
    for (int line = 0; line < kImageLines; ++line) {
      // Lines without values report one lane too, or they would turn up in this list.
      if (layout.lineLanes[std::size_t(line)] != 1) lineLanes.emplace_back(line, layout.lineLanes[std::size_t(line)]);
    }
    EXPECT_EQ(lineLanes, c.lineLanes);
  }
}

TEST(ModbusMapLayout, TheFirstUsedRegisterIsThatOfTheFirstValueInTheImage) {
  struct Case {
    std::vector<MapEntry> entries;
    std::optional<std::int64_t> first;
  };
  // A register is two bytes, so the position is halved and rounded down: 1000 gives 500 and 3
  // gives 1. A value that starts at 2046 counts although its end is cut off; one that starts at
  // 2048 does not.
  const Case cases[] = {
      {{}, std::nullopt},          {{Entry(1, 1000, 4), Entry(2, 1200, 2)}, 500}, {{Entry(1, 3, 1)}, 1},
      {{Entry(1, 2046, 4)}, 1023}, {{Entry(1, 2048, 4)}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutImage(c.entries, {}, AccessTable::Read).firstUsedRegister, c.first);
  }
}

TEST(ModbusMapLayout, OneByteValuesShareAByteInLanesAndClashOnlyOnOneBit) {
  const std::vector<MapEntry> entries = {Entry(1, 6, 1, 0), Entry(2, 6, 1, 3), Entry(3, 6, 1, 3), Entry(4, 7, 1)};
  // No findings are passed, so the clash on byte 6 is worked out from the entries themselves.
  // Three rows share that byte and need three lanes, but sharing alone is no clash, as the pair on
  // bits 0 and 3 below shows.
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

TEST(ModbusMapLayout, AValueAcrossLinesIsLabelledOnceOnItsWidestPieceAndAValuePastTheEndIsCut) {
  // Bytes 28 to 35 split into 4 and 4, bytes 62 to 69 into 2 and 6, and the value at 2044 keeps
  // its first 4: five spans and 8 + 8 + 4 = 20 used bytes.
  const std::vector<MapEntry> entries = {Entry(5, 28, 8), Entry(6, 62, 8), Entry(7, 2044, 8)};
  const ImageLayout layout = LayOutImage(entries, {}, AccessTable::Write);
  ASSERT_EQ(layout.spans.size(), 5u);
  EXPECT_TRUE(layout.spans[0].labelled) << "the first of two equal pieces";
  EXPECT_FALSE(layout.spans[1].labelled);
  EXPECT_EQ(layout.spans[1].run, (LineRun{1, 0, 4}));
  EXPECT_FALSE(layout.spans[2].labelled) << "two bytes at the end of a line";
  EXPECT_TRUE(layout.spans[3].labelled) << "the six bytes on the next line";
  EXPECT_EQ(layout.spans[4].run, (LineRun{kImageLines - 1, 28, 4}));
  EXPECT_TRUE(layout.spans[4].labelled);
  EXPECT_EQ(layout.usedBytes, 20);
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

// The proposed name follows the language; whatever a translation brings, it stays a name a file can have.
TEST(ModbusMapTexts, TheExportsFileNameIsInTheLanguageAndAlwaysAFileName) {
  struct Case {
    const char* translation;  // none: English
    const char* configuration;
    const char* name;
  };
  // Each character unfit for a file name becomes its own underscore, without merging, so the last
  // six of the third translation give six. Each %1 takes the configuration's name, even when it
  // occurs twice.
  const Case cases[] = {
      {nullptr, "Plant", "Plant Modbus map"},
      {"%1 Modbus-Map", "Halle 3", "Halle 3 Modbus-Map"},
      {"Map: %1 / \"%1\" <*?|\\>", "A", "Map_ A _ _A_ ______"},
      {"%1\tmap\n", "B", "B_map_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringTable texts;
    if (c.translation) texts.Set(Msg::MapExportFileName, c.translation);
    EXPECT_EQ(MapExportFileName(c.configuration, texts), c.name);
  }
}

}  // namespace
}  // namespace rudoridavu
