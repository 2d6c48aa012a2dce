#include "platform/FoldedOrder.h"

#include <algorithm>

namespace rudoridavu {
namespace {

// Base letters of consecutive code points from first on: one character each,
// '-' where the character stays as it is, '*' where it stands for two letters.
struct LatinBlock {
  char32_t first;
  std::string_view bases;
};

constexpr LatinBlock kLatinBlocks[] = {
    // U+00C0 to U+00FF: À Á Â Ã Ä Å Æ Ç ... þ ÿ; × and ÷ are no letters.
    {0x00C0, "aaaaaa*ceeeeiiiidnooooo-ouuuuy**aaaaaa*ceeeeiiiidnooooo-ouuuuy*y"},
    // U+0100 to U+017F: Ā ā Ă ă Ą ą Ć ... Ž ž ſ.
    {0x0100,
     "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuu"
     "uuuuuuwwyyyzzzzzzs"},
    // U+0218 to U+021B: Ș ș Ț ț.
    {0x0218, "sstt"},
};
static_assert(kLatinBlocks[0].bases.size() == 0x40 && kLatinBlocks[1].bases.size() == 0x80);

struct Expansion {
  char32_t codePoint;
  std::u32string_view letters;
};

constexpr Expansion kExpansions[] = {
    {0x00C6, U"ae"}, {0x00DE, U"th"}, {0x00DF, U"ss"}, {0x00E6, U"ae"}, {0x00FE, U"th"},
    {0x0132, U"ij"}, {0x0133, U"ij"}, {0x0152, U"oe"}, {0x0153, U"oe"},
};

// Capital letters of the alphabets a language may be named in, and how far each lies from its small letter.
struct Capitals {
  char32_t first;
  char32_t last;
  char32_t toSmall;
};

constexpr Capitals kCapitals[] = {
    {U'A', U'Z', 0x20},      // Latin
    {0x0391, 0x03A9, 0x20},  // Greek Α to Ω
    {0x0400, 0x040F, 0x50},  // Cyrillic Ѐ to Џ
    {0x0410, 0x042F, 0x20},  // Cyrillic А to Я
};

// How many bytes a UTF-8 sequence starting with lead takes; 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

// The next code point of text, which it leaves behind; a byte that does not
// start a well-formed UTF-8 sequence is taken as the code point of its value.
char32_t NextCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = SequenceLength(lead);
  bool wellFormed = length > 1 && length <= text.size();
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    wellFormed = (next & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (!wellFormed) {
    text.remove_prefix(1);
    return lead;
  }
  text.remove_prefix(length);
  return codePoint;
}

char32_t SmallLetter(char32_t codePoint) {
  for (const Capitals& range : kCapitals) {
    if (codePoint >= range.first && codePoint <= range.last) return codePoint + range.toSmall;
  }
  return codePoint;
}

void AppendFolded(std::u32string& folded, char32_t codePoint) {
  for (const LatinBlock& block : kLatinBlocks) {
    if (codePoint < block.first || codePoint >= block.first + block.bases.size()) continue;
    const char base = block.bases[codePoint - block.first];
    if (base == '*') {
      const auto* expansion = std::find_if(std::begin(kExpansions), std::end(kExpansions),
                                           [&](const Expansion& e) { return e.codePoint == codePoint; });
      folded += expansion->letters;
      return;
    }
    if (base != '-') {
      folded += static_cast<char32_t>(base);
      return;
    }
  }
  folded += SmallLetter(codePoint);
}

}  // namespace

std::u32string FoldForOrder(std::string_view utf8) {
  std::u32string folded;
  folded.reserve(utf8.size());
  while (!utf8.empty()) AppendFolded(folded, NextCodePoint(utf8));
  return folded;
}

bool FoldedLess(std::string_view a, std::string_view b) {
  const std::u32string foldedA = FoldForOrder(a);
  const std::u32string foldedB = FoldForOrder(b);
  if (foldedA != foldedB) return foldedA < foldedB;
  return a < b;
}

}  // namespace rudoridavu
