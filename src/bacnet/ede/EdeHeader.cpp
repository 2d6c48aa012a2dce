#include "bacnet/ede/EdeHeader.h"

#include <algorithm>
#include <optional>

#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kMandatory = "mandatory";
constexpr std::size_t kTitleLine = 6;
constexpr std::size_t kDataAfterTitleLine = 8;

// The text after a leading "#", trimmed; nullopt for a line that, trimmed, does not start with it.
std::optional<std::string_view> AfterHash(std::string_view line) {
  line = TrimBlanks(line);
  if (!line.starts_with('#')) return std::nullopt;
  return TrimBlanks(line.substr(1));
}

// Whether text holds word (capital letters only) in any case: a..z match A..Z.
bool HoldsInAnyCase(std::string_view text, std::string_view word) {
  const auto sameLetters = [&](std::size_t at) {
    for (std::size_t k = 0; k < word.size(); ++k) {
      if ((text[at + k] & ~0x20) != word[k]) return false;  // clearing bit 5 turns a..z into A..Z
    }
    return true;
  };
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (sameLetters(at)) return true;
  }
  return false;
}

// The line of text around position at.
std::string_view LineAround(std::string_view text, std::size_t at) {
  const std::size_t before = text.find_last_of("\r\n", at);
  const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
  return text.substr(start, text.find_first_of("\r\n", at) - start);
}

constexpr std::string_view kAuthor = "AUTHOR";
constexpr std::string_view kMelcohit = "MELCOHIT";

// Whether the word "MELCOHIT" starts at at, in any case, on a line that holds "AUTHOR".
bool IsMelcohitMarkAt(std::string_view text, std::size_t at) {
  return HoldsInAnyCase(text.substr(at, kMelcohit.size()), kMelcohit) && HoldsInAnyCase(LineAround(text, at), kAuthor);
}

// The single character between the first two "mandatory" of a title line.
std::optional<char> NamedSeparator(std::string_view str) {
  if (!str.starts_with(kMandatory)) return std::nullopt;
  const std::string_view rest = str.substr(kMandatory.size());
  const std::size_t next = rest.find(kMandatory);
  if (next == std::string_view::npos) return std::nullopt;
  const std::string_view between = TrimBlanks(rest.substr(0, next));
  if (between.size() != 1) return std::nullopt;
  return between.front();
}

// The start a line beginning with "#" gives: the data follow it, or follow the
// line after it when it starts with "mandatory".
EdeDataStart StartAfter(std::string_view title, std::size_t firstData) {
  const std::optional<char> named = NamedSeparator(title);
  return {true, firstData, named.value_or(kDefaultEdeSeparator), named.has_value()};
}

}  // namespace

bool IsMelcohitEDE(std::string_view text) {
  for (const char m : {'M', 'm'}) {
    for (std::size_t at = text.find(m); at != std::string_view::npos; at = text.find(m, at + 1)) {
      if (IsMelcohitMarkAt(text, at)) return true;
    }
  }
  return false;
}

char FindSeparetor(std::string_view str, char Separator) { return NamedSeparator(str).value_or(Separator); }

EdeDataStart FindDataStart(std::span<const std::string_view> lines) {
  if (lines.size() > kTitleLine) {
    const std::optional<std::string_view> title = AfterHash(lines[kTitleLine]);
    if (title && title->starts_with(kMandatory)) {
      return StartAfter(*title, kDataAfterTitleLine);
    }
  }
  EdeDataStart start;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> title = AfterHash(lines[i]);
    if (!title) continue;
    const std::size_t skipped = title->starts_with(kMandatory) ? 1 : 0;
    start = StartAfter(*title, i + 1 + skipped);
  }
  return start;
}

EdeDataLines FindEdeDataLines(std::span<const std::string_view> lines) {
  const EdeDataStart start = FindDataStart(lines);
  const std::optional<EdeTitleLine> titles = FindEdeTitleLine(lines);
  if (!titles) return {start.found, start.line, start.separator, EdeLayout{}};
  const std::size_t afterTitles = titles->line + 1;
  return {
      .found = true,
      .first = start.found ? std::max(start.line, afterTitles) : afterTitles,
      .separator = start.separatorNamed ? start.separator : titles->separator,
      .layout = EdeLayoutOfTitles(lines[titles->line], titles->separator),
  };
}

}  // namespace rudoridavu
