#include "bacnet/ede/EdeLines.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

std::vector<std::string> Copies(std::span<const std::string_view> views) {
  return std::vector<std::string>(views.begin(), views.end());
}

// Every kind of line break, at the ends of texts and in long lines: the lines
// are those SplitLines cuts.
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

// The Melcohit mark is a line that holds both words, in any case, wherever it
// stands in the text.
TEST(EdeLines, NoticesTheMelcohitMarkOnAnyLine) {
  const std::string data = std::string(60, 'x') + ";MELCO;HIT;Melcohit\r\n";
  const struct {
    std::string text;
    bool melcohit;
  } cases[] = {
      {"AUTHOR_OF_LAST_CHANGE;Melcohit\r\n" + data, true},
      {data + data + "AUTHOR_OF_LAST_CHANGE;MELCOHIT", true},
      {data + "author;melcohit\n", true},
      {data + "AUTHOR_OF_LAST_CHANGE;Site Engineer\r\n", false},
      {"AUTHOR\r\nMELCOHIT\r\n", false},
      {"AUTHOR;MELCO\r\nHIT\r\n", false},
      {"AUTHOR;MELCOHI", false},
  };
  for (const auto& [text, melcohit] : cases) {
    const EdeLines cut = CutEdeLines(text);
    EXPECT_EQ(cut.melcohit, melcohit) << text;
    EXPECT_EQ(Copies(cut.lines), SplitLines(text)) << text;
  }
}

}  // namespace
}  // namespace rudoridavu
