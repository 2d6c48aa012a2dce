#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rudoridavu {

// The one reader for typed integers: plain decimal digits with an optional
// leading "-" or "+", nothing else (no blanks, no prefixes). nullopt when the
// text is not such a number or does not fit 32 bits.
std::optional<std::int32_t> ReadInteger(std::string_view text);

// As ReadInteger, for values up to 64 bits.
std::optional<std::int64_t> ReadInteger64(std::string_view text);

// The checks' number rule: text that is not an integer counts as fallback.
inline std::int32_t IntegerOr(std::string_view text, std::int32_t fallback) {
  return ReadInteger(text).value_or(fallback);
}
inline std::int64_t Integer64Or(std::string_view text, std::int64_t fallback) {
  // Short runs of digits, most of the numbers of a large file, are read here
  // in line; 18 digits always fit 64 bits.
  constexpr std::size_t kAlwaysFits = 18;
  if (!text.empty() && text.size() <= kAlwaysFits) {
    std::int64_t value = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (digits) return value;
  }
  return ReadInteger64(text).value_or(fallback);
}

}  // namespace rudoridavu
