#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rudoridavu {

// Finds, left to right, every byte of a text that is one of a few wanted
// bytes (a separator, the line breaks). It looks at 64 bytes at a time and
// keeps their matches as the bits of a mask, so a large file costs a few
// instructions per 64 bytes and per byte found, instead of a search call for
// every short field.
class ByteFinder {
 public:
  // wanted holds one to three bytes.
  ByteFinder(std::string_view text, std::string_view wanted, std::size_t from = 0);

  // The position of the wanted byte found, text.size() once there is none left.
  std::size_t Current() const { return current_; }

  // On to the next wanted byte.
  void Advance() {
    matches_ &= matches_ - 1;  // clears the lowest bit: the byte just found
    current_ = matches_ != 0 ? block_ + static_cast<std::size_t>(std::countr_zero(matches_)) : FirstInNextBlock();
  }

 private:
  std::size_t FirstInNextBlock();
  std::uint64_t MatchesAt(std::size_t at) const;

  std::string_view text_;
  std::array<char, 3> wanted_{};
  std::size_t block_ = 0;      // where the 64 bytes of matches_ start
  std::uint64_t matches_ = 0;  // bit k: the byte at block_ + k is wanted and not yet passed
  std::size_t current_ = 0;
};

}  // namespace rudoridavu
