#include "bacnet/EdeLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

std::vector<std::string> Copies(std::span<const std::string_view> views) {
  return std::vector<std::string>(views.begin(), views.end());
}

// Every kind of line break, at the ends of texts and around the 64-byte
// blocks the lines are looked for in: the lines are those SplitLines cuts.
TEST(EdeLines, CutsAsSplitLinesDoes) {
  const std::string longLine(70, 'x');
  const std::string texts[] = {
      "",
      "a",
      "a\r\nb\nc\rd",
      "a\r\n",
      "a\n\n\nb",
      "\r\r\n\n\r",
      "a\r\n\r\nb\r\n",
      longLine + "\r\n" + longLine + "\r" + longLine + "\n" + longLine,
      std::string(63, 'x') + "\r\n" + std::string(62, 'y') + "\r\n",
      std::string(64, 'x') + "\r" + "\n" + "z",
  };
  for (const std::string& text : texts) {
    const EdeLines cut = CutEdeLines(text);
    EXPECT_EQ(Copies(cut.lines), SplitLines(text)) << text;
    EXPECT_FALSE(cut.quoted);
  }
}

TEST(EdeLines, NoticesAQuoteAnywhere) {
  EXPECT_TRUE(CutEdeLines("a;\"b\";c").quoted);
  EXPECT_TRUE(CutEdeLines(std::string(200, 'x') + "\"").quoted);
  const EdeLines cut = CutEdeLines("\"a\r\nb\"\n");
  EXPECT_TRUE(cut.quoted);
  EXPECT_EQ(Copies(cut.lines), (std::vector<std::string>{"\"a", "b\""}));
}

// A large text is cut in parts by two threads, each part ending after a
// line feed past its first megabyte: wherever the parts meet, the lines are
// those SplitLines cuts, and a quote or the Melcohit mark in any part is
// noticed.
TEST(EdeLines, ALargeTextCutInPartsGivesTheSameLines) {
  const std::string line = std::string(60, 'x') + ";y";
  std::string text;
  while (text.size() < (std::size_t{1} << 21)) text += line + "\r\n" + line + "\n\n" + line + "\r";
  for (std::size_t shift = 0; shift < 4; ++shift) {
    const std::string shifted = std::string(shift, 'z') + text;
    const EdeLines cut = CutEdeLines(shifted);
    EXPECT_EQ(Copies(cut.lines), SplitLines(shifted)) << "shift " << shift;
    EXPECT_FALSE(cut.quoted);
    EXPECT_FALSE(cut.melcohit);
  }
  EXPECT_TRUE(CutEdeLines(text + "\"").quoted);
  EXPECT_TRUE(CutEdeLines(text + "AUTHOR_OF_LAST_CHANGE;Melcohit\r\n").melcohit);
  EXPECT_TRUE(CutEdeLines("AUTHOR_OF_LAST_CHANGE;MELCOHIT\r\n" + text).melcohit);
}

TEST(EdeLines, GivesTheSeparatorsOfEachLineAsFarAsNeeded) {
  const std::string text = "a;b;c\r\n;;\r\n" + std::string(100, 'x') + ";y;z";
  const EdeLines cut = CutEdeLines(text);
  ASSERT_EQ(cut.lines.size(), 3u);
  EdePlainLineCuts separators(text, ';', 2);
  const auto positions = [&](std::string_view line) {
    const std::span<const std::size_t> found = separators.Of(line);
    return std::vector<std::size_t>(found.begin(), found.end());
  };
  EXPECT_EQ(positions(cut.lines[0]), (std::vector<std::size_t>{1, 3}));
  EXPECT_EQ(positions(cut.lines[1]), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(positions(cut.lines[2]), (std::vector<std::size_t>{100, 102}));
  EdePlainLineCuts many(text, ';', 10);
  EXPECT_EQ(many.Of(cut.lines[0]).size(), 2u) << "none past the end of its line";
}

}  // namespace
}  // namespace rudoridavu
