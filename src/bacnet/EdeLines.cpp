#include "bacnet/EdeLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bacnet/EdeHeader.h"
#include "platform/TwoAtOnce.h"

namespace rudoridavu {

namespace {

// What one pass looks for in 64 bytes of a text: bit k of breaks is set where
// byte k is a CR, an LF or a double quote, bit k of marks where the word
// "MELCOHIT" may start (an M there and a T seven bytes on, in either case).
struct BlockMarks {
  std::uint64_t breaks = 0;
  std::uint64_t marks = 0;
};

constexpr std::size_t kBlock = 64;
constexpr std::size_t kMarkLastLetter = 7;  // the T of MELCOHIT

// The marks of the 64 bytes from bytes on; the 7 after them are read too.
BlockMarks MarksOf(const char* bytes) {
  BlockMarks found;
#if defined(__SSE2__)
  // Setting bit 5 makes M and m alike, and T and t, and no other byte either.
  const __m128i lowerCase = _mm_set1_epi8(0x20);
  for (std::size_t part = 0; part < 4; ++part) {
    const char* at = bytes + 16 * part;
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i later = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + kMarkLastLetter));
    const __m128i breaks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(here, _mm_set1_epi8('\n'))),
                     _mm_cmpeq_epi8(here, _mm_set1_epi8('"')));
    const __m128i marks = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(here, lowerCase), _mm_set1_epi8('m')),
                                        _mm_cmpeq_epi8(_mm_or_si128(later, lowerCase), _mm_set1_epi8('t')));
    found.breaks |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(breaks))} << (16 * part);
    found.marks |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(marks))} << (16 * part);
  }
#else
  for (std::size_t k = 0; k < kBlock; ++k) {
    const char c = bytes[k];
    found.breaks |= std::uint64_t{c == '\r' || c == '\n' || c == '"'} << k;
    const bool mark = (c | 0x20) == 'm' && (bytes[k + kMarkLastLetter] | 0x20) == 't';
    found.marks |= std::uint64_t{mark} << k;
  }
#endif
  return found;
}

// MarksOf for the bytes of text from block on, as far as they go.
BlockMarks MarksIn(std::string_view text, std::size_t block) {
  if (text.size() - block >= kBlock + kMarkLastLetter) return MarksOf(text.data() + block);
  char tail[kBlock + 16] = {};  // zeros: neither a break nor a letter
  const std::size_t left = std::min(text.size() - block, kBlock);
  std::memcpy(tail, text.data() + block, std::min(text.size() - block, sizeof tail));
  BlockMarks found = MarksOf(tail);
  const std::uint64_t inText = left == kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
  found.breaks &= inText;
  found.marks &= inText;
  return found;
}

EdeLines CutLinesOf(std::string_view text) {
  constexpr char kQuote = '"';
  EdeLines cut;
  cut.lines.reserve(text.size() / 64);
  std::size_t start = 0;
  for (std::size_t block = 0; block < text.size(); block += kBlock) {
    const BlockMarks found = MarksIn(text, block);
    for (std::uint64_t breaks = found.breaks; breaks != 0; breaks &= breaks - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(breaks));
      if (text[end] == kQuote) {
        cut.quoted = true;
        continue;
      }
      if (end < start) continue;  // the LF of a CR LF
      cut.lines.push_back(text.substr(start, end - start));
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    for (std::uint64_t marks = cut.melcohit ? 0 : found.marks; marks != 0; marks &= marks - 1) {
      if (IsMelcohitMarkAt(text, block + static_cast<std::size_t>(std::countr_zero(marks)))) cut.melcohit = true;
    }
  }
  if (start < text.size()) cut.lines.push_back(text.substr(start));
  return cut;
}

// A text is cut in parts of about this size, by two threads at once.
constexpr std::size_t kPartBytes = std::size_t{1} << 20;

// Where each part of the text ends: just after the first line feed past its
// size, or at the end of the text. No line, nor a CR LF, is cut in two.
std::vector<std::size_t> PartEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t feed = text.find('\n', kPartBytes); feed != std::string_view::npos;
       feed = text.find('\n', feed + 1 + kPartBytes)) {
    ends.push_back(feed + 1);
  }
  if (ends.empty() || ends.back() != text.size()) ends.push_back(text.size());
  return ends;
}

}  // namespace

EdeLines CutEdeLines(std::string_view text) {
  const std::vector<std::size_t> ends = PartEnds(text);
  if (ends.size() == 1) return CutLinesOf(text);
  std::vector<EdeLines> parts(ends.size());
  ShareParts(parts.size(), [&](std::size_t part) {
    const std::size_t start = part == 0 ? 0 : ends[part - 1];
    parts[part] = CutLinesOf(text.substr(start, ends[part] - start));
  });
  EdeLines cut;
  std::size_t lines = 0;
  for (const EdeLines& part : parts) lines += part.lines.size();
  cut.lines.reserve(lines);
  for (const EdeLines& part : parts) {
    cut.lines.insert(cut.lines.end(), part.lines.begin(), part.lines.end());
    cut.quoted = cut.quoted || part.quoted;
    cut.melcohit = cut.melcohit || part.melcohit;
  }
  return cut;
}

EdePlainLineCuts::EdePlainLineCuts(std::string_view text, char separator, std::size_t needed)
    : text_(text), separator_(std::string_view(&separator, 1)), cuts_(needed) {}

std::span<const std::size_t> EdePlainLineCuts::Of(std::string_view line) {
  const auto begin = static_cast<std::size_t>(line.data() - text_.data());
  const std::size_t end = begin + line.size();
  std::size_t count = 0;
  for (std::size_t block = begin; block < end; block += 64) {
    for (std::uint64_t found = separator_.In(text_, block); found != 0; found &= found - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(found));
      if (at >= end || count == cuts_.size()) return std::span<const std::size_t>(cuts_).first(count);
      cuts_[count++] = at - begin;
    }
  }
  return std::span<const std::size_t>(cuts_).first(count);
}

}  // namespace rudoridavu
