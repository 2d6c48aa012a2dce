#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rudoridavu {

// Up to Count bytes looked for at once (no more than three); places left
// unused repeat the first, which is compared again to no effect.
template <std::size_t Count>
class WantedBytes {
  static_assert(Count >= 1 && Count <= 3);

 public:
  // bytes holds one to three bytes.
  explicit WantedBytes(std::string_view bytes) {
    bytes_.fill(bytes.front());
    std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
  }

  // Bit k set where bytes[k] is wanted, for the 64 bytes from bytes on.
  std::uint64_t In64(const char* bytes) const {
    std::uint64_t matches = 0;
#if defined(__SSE2__)
    // One compare per wanted byte for 16 bytes at a time.
    for (std::size_t part = 0; part < 4; ++part) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
      __m128i equal = _mm_setzero_si128();
      for (char byte : bytes_) equal = _mm_or_si128(equal, _mm_cmpeq_epi8(block, _mm_set1_epi8(byte)));
      matches |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(equal))} << (16 * part);
    }
#else
    for (std::size_t k = 0; k < 64; ++k) {
      const bool hit = std::find(bytes_.begin(), bytes_.end(), bytes[k]) != bytes_.end();
      matches |= std::uint64_t{hit} << k;
    }
#endif
    return matches;
  }

  // In64 for the bytes of text from at on, as far as they go.
  std::uint64_t In(std::string_view text, std::size_t at) const {
    if (at >= text.size()) return 0;
    const std::size_t left = text.size() - at;
    if (left >= 64) return In64(text.data() + at);
    char tail[64] = {};
    std::memcpy(tail, text.data() + at, left);
    return In64(tail) & ((std::uint64_t{1} << left) - 1);
  }

 private:
  std::array<char, Count> bytes_{};
};

}  // namespace rudoridavu
