#include "bacnet/ede/EdeFields.h"

namespace rudoridavu {
namespace {

constexpr char kQuote = '"';

// Unquotes the quoted field at the start of rest (after its opening quote)
// into text, up to its closing quote, then whatever follows up to the next separator.
void QuotedField(std::string_view& rest, char separator, std::string& text) {
  text.clear();
  while (!rest.empty()) {
    const std::size_t quote = rest.find(kQuote);
    text += rest.substr(0, quote);
    if (quote == std::string_view::npos) {
      rest = {};
      return;  // no closing quote: the field ends with the line
    }
    rest.remove_prefix(quote + 1);
    if (rest.empty() || rest.front() != kQuote) break;
    text += kQuote;
    rest.remove_prefix(1);
  }
  const std::size_t next = rest.find(separator);
  text += rest.substr(0, next);
  rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
}

std::string_view PlainField(std::string_view& rest, char separator) {
  const std::string_view text = rest.substr(0, rest.find(separator));
  rest.remove_prefix(text.size());
  return text;
}

}  // namespace

std::string_view NextEdeFieldView(std::string_view& rest, char separator, std::string& buffer) {
  if (!rest.empty() && rest.front() == kQuote) {
    rest.remove_prefix(1);
    QuotedField(rest, separator, buffer);
    return buffer;
  }
  return PlainField(rest, separator);
}

std::string_view NextQuotedEdeFieldIn(std::string_view& rest, char separator, EdeTexts& texts) {
  const std::string_view quoted = rest.substr(1);
  const std::size_t close = quoted.find(kQuote);
  if (close == std::string_view::npos) {
    rest = {};
    return quoted;
  }
  const std::string_view after = quoted.substr(close + 1);
  if (after.empty() || after.front() == separator) {
    rest = after;
    return quoted.substr(0, close);
  }
  // A doubled quote or text after the closing one: the field is not in the line as it reads.
  std::string unquoted;
  return texts.Keep(NextEdeFieldView(rest, separator, unquoted));
}

bool EdeQuoteOpenAtEnd(std::string_view text, char separator, bool openAtStart) {
  bool open = openAtStart || text.starts_with(kQuote);
  std::size_t at = open && !openAtStart ? 1 : 0;
  while (true) {
    if (open) {
      const std::size_t quote = text.find(kQuote, at);
      if (quote == std::string_view::npos) return true;
      at = quote + 1;
      if (at < text.size() && text[at] == kQuote) {
        ++at;  // a doubled quote stands for one, inside the field
        continue;
      }
      open = false;
    }
    // Outside quotes: on to the next field, which is quoted when it starts with a quote.
    const std::size_t next = text.find(separator, at);
    if (next == std::string_view::npos) return false;
    at = next + 1;
    open = at < text.size() && text[at] == kQuote;
    if (open) ++at;
  }
}

std::string NextEdeField(std::string_view& rest, char separator) {
  std::string buffer;
  return std::string(NextEdeFieldView(rest, separator, buffer));
}

}  // namespace rudoridavu
