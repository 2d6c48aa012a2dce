#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "bacnet/ede/EdeTitles.h"

namespace rudoridavu {

inline constexpr char kDefaultEdeSeparator = ';';

// True when a line of the text (lines end at CR LF, LF or CR), upper-cased,
// holds both "AUTHOR" and "MELCOHIT".
bool IsMelcohitEDE(std::string_view text);

// The separator a title line names: when str starts with "mandatory", the
// text up to the next "mandatory", trimmed, if it is a single character;
// Separator in every other case (no second "mandatory" included).
char FindSeparetor(std::string_view str, char Separator);

// Where the data lines begin and how they are separated. found is false when
// no line starts with "#": the file then has no data lines.
struct EdeDataStart {
  bool found = false;
  std::size_t line = 0;  // index of the first data line; may be past the last line
  char separator = kDefaultEdeSeparator;
  bool separatorNamed = false;  // false: FindSeparetor found none and the default stands
};

// The usual layout first: a seventh line "#mandatory..." puts the data on the
// ninth. Otherwise the last line starting with "#" decides: the data follow
// it, or follow the line after it when it starts with "mandatory".
EdeDataStart FindDataStart(std::span<const std::string_view> lines);

// The data lines of a file as tools export it. The data start as FindDataStart
// finds it, but never before the line after the title line; the separator
// FindSeparetor names, else the one the column titles are joined with; each
// field from the column of its title. A file without a title line keeps the
// original layout.
struct EdeDataLines {
  bool found = false;  // false: no line starts with "#" and none titles the columns
  std::size_t first = 0;
  char separator = kDefaultEdeSeparator;
  EdeLayout layout;
};

EdeDataLines FindEdeDataLines(std::span<const std::string_view> lines);

}  // namespace rudoridavu
