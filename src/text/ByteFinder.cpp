#include "text/ByteFinder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rudoridavu {
namespace {

constexpr std::size_t kBlock = 64;

#if defined(__SSE2__)
// Compares 16 bytes at once with each wanted byte.
std::uint64_t Matches(const char* bytes, const std::array<char, 3>& wanted) {
  std::uint64_t matches = 0;
  for (std::size_t part = 0; part < kBlock / 16; ++part) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    __m128i equal = _mm_setzero_si128();
    for (char byte : wanted) equal = _mm_or_si128(equal, _mm_cmpeq_epi8(block, _mm_set1_epi8(byte)));
    const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(equal));
    matches |= std::uint64_t{bits} << (16 * part);
  }
  return matches;
}
#else
std::uint64_t Matches(const char* bytes, const std::array<char, 3>& wanted) {
  std::uint64_t matches = 0;
  for (std::size_t k = 0; k < kBlock; ++k) {
    const bool hit = bytes[k] == wanted[0] || bytes[k] == wanted[1] || bytes[k] == wanted[2];
    matches |= std::uint64_t{hit} << k;
  }
  return matches;
}
#endif

}  // namespace

ByteFinder::ByteFinder(std::string_view text, std::string_view wanted, std::size_t from) : text_(text), block_(from) {
  // Unused places repeat the first byte, so every block is compared three times alike.
  wanted_.fill(wanted.empty() ? '\0' : wanted.front());
  std::memcpy(wanted_.data(), wanted.data(), std::min(wanted.size(), wanted_.size()));
  if (wanted.empty() || from >= text.size()) {
    current_ = text.size();
    return;
  }
  matches_ = MatchesAt(block_);
  current_ = matches_ != 0 ? block_ + static_cast<std::size_t>(std::countr_zero(matches_)) : FirstInNextBlock();
}

std::size_t ByteFinder::FirstInNextBlock() {
  while (block_ + kBlock < text_.size()) {
    block_ += kBlock;
    matches_ = MatchesAt(block_);
    if (matches_ != 0) return block_ + static_cast<std::size_t>(std::countr_zero(matches_));
  }
  matches_ = 0;
  return text_.size();
}

std::uint64_t ByteFinder::MatchesAt(std::size_t at) const {
  const std::size_t left = text_.size() - at;
  if (left >= kBlock) return Matches(text_.data() + at, wanted_);
  // The last bytes are compared in a copy, as far as they go.
  char tail[kBlock] = {};
  std::memcpy(tail, text_.data() + at, left);
  return Matches(tail, wanted_) & ((std::uint64_t{1} << left) - 1);
}

}  // namespace rudoridavu
