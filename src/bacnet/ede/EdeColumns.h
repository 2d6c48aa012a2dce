#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "bacnet/ede/EdeObject.h"
#include "bacnet/ede/EdeTexts.h"
#include "bacnet/ede/EdeTitles.h"

namespace rudoridavu {

// Reads the standard columns of one data line, each cut at the separator and
// trimmed; no quoting. A column with no separator after it reads empty (-1 for
// a number), and so does every later one up to column 14; the vendor-specific
// address is whatever the cuts left, less one trailing separator. A Melcohit
// line has one more column after the present-value default, which is skipped.
// Sets commandable; leaves the selection and the Melcohit fields alone.
// The texts view the line. object is a fresh record: the columns a line lacks
// keep their empty values.
void ReadEdeColumns(std::string_view line, char separator, bool melcohit, TBACnet_Var& object);

// Reads one data line of a file: a Melcohit line as ReadEdeColumns does; a
// standard line split into fields as NextEdeField splits them, each field
// from the column the layout gives it, trimmed (a field the line ends before
// reads empty, -1 for a number). The vendor-specific address, when it may take
// the rest of the line and more fields follow it, is that rest less one
// trailing separator. Sets commandable; leaves the selection and the Melcohit
// fields alone. The texts view the line, or texts when a field is unquoted.
void ReadEdeObject(std::string_view line, char separator, const EdeLayout& layout, bool melcohit, EdeTexts& texts,
                   TBACnet_Var& object);

// ReadEdeObject for every line of one file, with the fields of each column
// worked out once instead of for every line.
class EdeLineReader {
 public:
  EdeLineReader(char separator, const EdeLayout& layout, bool melcohit);

  void Read(std::string_view line, EdeTexts& texts, TBACnet_Var& object) const;

 private:
  char separator_;
  EdeLayout layout_;
  bool melcohit_;
  std::vector<std::pair<std::size_t, std::size_t>> fieldsByColumn_;  // (column, field), by column
  std::size_t lastColumn_;
};

}  // namespace rudoridavu
