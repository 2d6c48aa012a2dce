#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rudoridavu {

// The words every text rule uses:
//   blank  any byte up to " ": the space, the tab, line ends and the other
//          control characters
//   space  " " alone
//   empty  no byte at all

// Without leading and trailing blanks.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Without leading and trailing spaces; other blanks stay.
inline std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Nothing but blanks, or empty. Looks no further than the first byte that is not blank.
inline bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

// Nothing but spaces, or empty: a tab counts as something.
inline bool IsSpacesOnly(std::string_view text) { return TrimSpaces(text).empty(); }

// a..z made A..Z; every other byte kept.
inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Cuts text at the first separator: returns the part before it and leaves the
// rest after it in text; nullopt, text untouched, when there is none.
inline std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
  std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view part = text.substr(0, at);
  text.remove_prefix(at + 1);
  return part;
}

}  // namespace rudoridavu
