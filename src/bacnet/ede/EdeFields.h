#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bacnet/ede/EdeTexts.h"

namespace rudoridavu {

// Splits off the next field of a line as spreadsheet programs read separated
// values: a field that starts with a double quote runs to its closing quote
// (or to the end of the line when there is none), a doubled quote inside
// standing for one, and text after the closing quote stays in the field up to
// the next separator. Any other field is the text up to the next separator, as
// it stands. rest keeps the separator after the field, if any: an empty rest
// means the field was the line's last.
std::string NextEdeField(std::string_view& rest, char separator);

// NextEdeField without a copy: a plain field is a view into the line, a quoted
// one is unquoted into the buffer, which the view then shows.
std::string_view NextEdeFieldView(std::string_view& rest, char separator, std::string& buffer);

// NextEdeFieldIn for a field that starts with a double quote.
std::string_view NextQuotedEdeFieldIn(std::string_view& rest, char separator, EdeTexts& texts);

// NextEdeField as a view into the line where the field stands there as it
// reads (plain, or quoted with nothing to unquote), else into the unquoted
// text kept in texts. Inline, as it runs for every field of a large file.
inline std::string_view NextEdeFieldIn(std::string_view& rest, char separator, EdeTexts& texts) {
  if (!rest.empty() && rest.front() == '"') return NextQuotedEdeFieldIn(rest, separator, texts);
  const std::string_view text = rest.substr(0, rest.find(separator));
  rest.remove_prefix(text.size());
  return text;
}

// Whether a quoted field is still open at the end of text: text is a line, or
// the next line of one whose quoted field was open at its end (openAtStart).
// A quoted field may hold line breaks: the record then goes on on the next line.
bool EdeQuoteOpenAtEnd(std::string_view text, char separator, bool openAtStart);

}  // namespace rudoridavu
