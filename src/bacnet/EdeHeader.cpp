#include "bacnet/EdeHeader.h"

#include <algorithm>
#include <array>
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

// An upper-case word to look for in any case (a..z matching A..Z), with the
// shifts of a Horspool search: the Melcohit test looks through every line of
// the file, and most of them hold neither word.
class UpperWord {
 public:
  explicit constexpr UpperWord(std::string_view word) : word_(word) {
    shift_.fill(static_cast<unsigned char>(word.size()));
    for (std::size_t k = 0; k + 1 < word.size(); ++k) {
      const auto shift = static_cast<unsigned char>(word.size() - 1 - k);
      shift_[static_cast<unsigned char>(word[k])] = shift;
      shift_[static_cast<unsigned char>(word[k] | 0x20)] = shift;
    }
  }

  bool FoundIn(std::string_view text) const {
    const std::size_t n = word_.size();
    const char* bytes = text.data();
    for (std::size_t end = n; end <= text.size(); end += shift_[static_cast<unsigned char>(bytes[end - 1])]) {
      if (SameLetters(bytes + end - n)) return true;
    }
    return false;
  }

 private:
  // Clearing bit 5 turns a..z into A..Z; the words hold capital letters only.
  // The last letter first: it is the one the shift was taken from.
  bool SameLetters(const char* candidate) const {
    const std::size_t last = word_.size() - 1;
    if ((candidate[last] & ~0x20) != word_[last]) return false;
    for (std::size_t k = 0; k < last; ++k) {
      if ((candidate[k] & ~0x20) != word_[k]) return false;
    }
    return true;
  }

  std::string_view word_;
  std::array<unsigned char, 256> shift_{};
};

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

constexpr UpperWord kAuthor("AUTHOR");
constexpr UpperWord kMelcohit("MELCOHIT");

}  // namespace

bool IsMelcohitEDE(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    if (kMelcohit.FoundIn(line) && kAuthor.FoundIn(line)) return true;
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
