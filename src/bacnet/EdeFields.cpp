#include "bacnet/EdeFields.h"

namespace rudoridavu {
namespace {

constexpr char kQuote = '"';

// Takes the quoted field at the start of rest (after its opening quote) up to
// its closing quote, then whatever follows up to the next separator.
std::string QuotedField(std::string_view& rest, char separator) {
  std::string text;
  while (!rest.empty()) {
    const std::size_t quote = rest.find(kQuote);
    text += rest.substr(0, quote);
    if (quote == std::string_view::npos) {
      rest = {};
      return text;  // no closing quote: the field ends with the line
    }
    rest.remove_prefix(quote + 1);
    if (rest.empty() || rest.front() != kQuote) break;
    text += kQuote;
    rest.remove_prefix(1);
  }
  const std::size_t next = rest.find(separator);
  text += rest.substr(0, next);
  rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
  return text;
}

}  // namespace

std::string NextEdeField(std::string_view& rest, char separator) {
  if (!rest.empty() && rest.front() == kQuote) {
    rest.remove_prefix(1);
    return QuotedField(rest, separator);
  }
  const std::size_t next = rest.find(separator);
  std::string text(rest.substr(0, next));
  rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
  return text;
}

std::optional<std::string> EdeFieldAt(std::string_view line, char separator, std::size_t column) {
  std::string_view rest = line;
  for (std::size_t k = 0; k < column; ++k) {
    NextEdeField(rest, separator);
    if (rest.empty()) return std::nullopt;
    rest.remove_prefix(1);
  }
  return NextEdeField(rest, separator);
}

}  // namespace rudoridavu
