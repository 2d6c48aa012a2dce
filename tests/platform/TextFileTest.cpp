#include <gtest/gtest.h>

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

// "Größe €" in each encoding the decoder meets.
const std::string kExpected =
    "Gr\xC3\xB6\xC3\x9F"
    "e \xE2\x82\xAC";

std::string Utf16(bool bigEndian, std::u16string_view text) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    char hi = static_cast<char>(unit >> 8);
    char lo = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
};

class TextDecoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(TextDecoding, GivesTheSameUtf8Text) {
  DecodedText decoded = DecodeText(GetParam().bytes);
  EXPECT_EQ(decoded.utf8, kExpected);
  EXPECT_EQ(decoded.encoding, GetParam().encoding);
}

// UTF-8 bytes, with or without their mark, are taken as they stand: the same
// text, without decoding; every other encoding is decoded.
TEST_P(TextDecoding, TakesUtf8AsItStands) {
  const std::optional<std::string_view> asItStands = Utf8AsItStands(GetParam().bytes);
  const std::string name = GetParam().name;
  EXPECT_EQ(asItStands.has_value(), name == "Utf8" || name == "Utf8Mark");
  EXPECT_EQ(asItStands.value_or(kExpected), kExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextDecoding,
    testing::Values(EncodingCase{"Utf8Mark", "\xEF\xBB\xBF" + kExpected, TextEncoding::Utf8WithMark},
                    EncodingCase{"Utf8", kExpected, TextEncoding::Utf8},
                    EncodingCase{"BrokenUtf8Mark",
                                 "\xEF\xBB\xBFGr\xF6\xDF"
                                 "e \x80",
                                 TextEncoding::Utf8WithMark},
                    EncodingCase{"Utf16LE", Utf16(false, u"Gr\u00F6\u00DFe \u20AC"), TextEncoding::Utf16LittleEndian},
                    EncodingCase{"Utf16BE", Utf16(true, u"Gr\u00F6\u00DFe \u20AC"), TextEncoding::Utf16BigEndian},
                    EncodingCase{"Windows1252",
                                 "Gr\xF6\xDF"
                                 "e \x80",
                                 TextEncoding::Windows1252}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextDecoding, JoinsUtf16SurrogatePairsAndReplacesLoneHalves) {
  EXPECT_EQ(DecodeText(Utf16(false, u"\U0001F600")).utf8, "\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeText(Utf16(false,
                             u"a\xD800"
                             "b"))
                .utf8,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE"
                                   "a\0b",
                                   5))
                .utf8,
            "a\xEF\xBF\xBD");
}

TEST(TextDecoding, OverlongOrSurrogateUtf8FallsBackToWindows1252) {
  EXPECT_EQ(DecodeText("\xC0\xAF").encoding, TextEncoding::Windows1252);
  EXPECT_EQ(DecodeText("\xED\xA0\x80").encoding, TextEncoding::Windows1252);
  EXPECT_EQ(DecodeText("\xC3").encoding, TextEncoding::Windows1252);
}

// Long runs of plain ASCII are passed many bytes at a time: a broken or a
// good sequence is still found wherever it stands among them.
TEST(TextDecoding, FindsEachSequenceWhereverItStandsInALongText) {
  for (std::size_t at = 0; at < 70; ++at) {
    std::string broken(80, 'a');
    broken[at] = '\xFF';
    EXPECT_EQ(DecodeText(broken).encoding, TextEncoding::Windows1252) << "at " << at;
    std::string good(80, 'a');
    good.replace(at, 2, "\xC3\xB6");
    EXPECT_EQ(DecodeText(good).encoding, TextEncoding::Utf8) << "at " << at;
  }
}

// A large text is judged as a whole: a sequence across its middle, a fault
// early or late, and a later half with no plain byte at all.
TEST(TextDecoding, ALargeTextIsJudgedWhereverItsMiddleFalls) {
  constexpr std::size_t kLarge = std::size_t{1} << 21;
  const std::size_t middle = kLarge / 2;
  std::string euros;
  while (euros.size() < 30) euros += "\xE2\x82\xAC";
  for (std::size_t shift = 0; shift < 3; ++shift) {
    std::string text(kLarge, 'a');
    text.replace(middle - 10 - shift, euros.size(), euros);
    EXPECT_EQ(DecodeText(text).encoding, TextEncoding::Utf8) << "shift " << shift;
    std::string brokenLate = text;
    brokenLate[kLarge - 3] = '\xFF';
    EXPECT_EQ(DecodeText(brokenLate).encoding, TextEncoding::Windows1252) << "shift " << shift;
    std::string brokenEarly = text;
    brokenEarly[5] = '\x80';
    EXPECT_EQ(DecodeText(brokenEarly).encoding, TextEncoding::Windows1252) << "shift " << shift;
  }
  std::string noPlainLater(middle, 'a');
  while (noPlainLater.size() < kLarge) noPlainLater += "\xC3\xB6";
  EXPECT_EQ(DecodeText(noPlainLater).encoding, TextEncoding::Utf8);
  noPlainLater.back() = '\xC3';
  EXPECT_EQ(DecodeText(noPlainLater).encoding, TextEncoding::Windows1252);
}

TEST(TextLines, SplitsAtEveryKindOfLineBreak) {
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace rudoridavu
