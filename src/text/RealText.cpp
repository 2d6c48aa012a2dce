#include "text/RealText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/DecimalSymbol.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [point digits] [e [sign] digits], at least one mantissa digit.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

char DecimalSeparatorFrom(const std::optional<std::string>& userSymbol) {
  if (!userSymbol || userSymbol->empty()) return ',';
  char first = userSymbol->front();
  return first == '.' || first == ',' ? first : ',';
}

char ListDecimalSeparator() { return DecimalSeparatorFrom(UserDecimalSymbol()); }

bool ParseRealText(std::string_view text, float& value) {
  // Both separators become the point from_chars reads; the reading itself
  // never consults the process locale.
  std::string number;
  for (char c : text) number.push_back(c == ',' ? '.' : c);
  std::string_view trimmed = TrimSpaces(number);

  double parsed = 0;
  bool ok = IsDecimalNumber(trimmed);
  if (ok) {
    if (trimmed.front() == '+') trimmed.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), parsed);
    ok = ec == std::errc() && ptr == trimmed.data() + trimmed.size() &&
         std::fabs(parsed) <= std::numeric_limits<float>::max();
  }
  value = ok ? static_cast<float>(parsed) : 1.0f;
  return ok;
}

}  // namespace rudoridavu
