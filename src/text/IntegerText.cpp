#include "text/IntegerText.h"

#include <charconv>

namespace rudoridavu {
namespace {

template <typename Int>
std::optional<Int> ReadDecimal(std::string_view text) {
  // from_chars takes a "-" itself; a "+" is ours to drop, and only without a second sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view text) { return ReadDecimal<std::int32_t>(text); }

std::optional<std::int64_t> ReadInteger64(std::string_view text) { return ReadDecimal<std::int64_t>(text); }

}  // namespace rudoridavu
