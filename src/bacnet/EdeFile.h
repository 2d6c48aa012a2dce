#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/EdeDevices.h"
#include "bacnet/EdeHeader.h"
#include "bacnet/EdeObject.h"
#include "platform/FileLoad.h"

namespace rudoridavu {

struct EdeFileRead {
  FileLoad load{FileState::Loaded, {}};   // with Missing or Failed, the reason names the file
  std::vector<TBACnet_Var> List_EDE_Var;  // the listed objects in file order, with their initial selection
  bool Melcohit = false;
  char separator = kDefaultEdeSeparator;
  bool titleLineFound = false;  // false: no line starts with "#" nor titles the columns, so nothing is listed
  // Listed objects of a Melcohit file whose line ends before column 23, as
  // 1-based line numbers; they are kept with empty Melcohit fields.
  std::vector<std::size_t> shortMelcohitLines;
  std::vector<EdeDevice> devices;  // of the listed objects, in file order
};

// Lists the objects of an EDE file already split into lines: finds the data
// and the separator, reads every data line that is not blank, drops the
// objects whose type is not listed and gives the others their initial
// selection (completed from the Melcohit columns in a Melcohit file).
EdeFileRead ReadEdeLines(std::span<const std::string_view> lines);

// Decodes the bytes of an EDE file whatever their encoding (UTF-8 with or
// without mark, UTF-16 with mark, else Windows-1252) and line ends, then lists
// its objects as ReadEdeLines does. Objects that do not fit in memory give
// Failed, the reason (naming the file by name) and no objects; never throws.
EdeFileRead ReadEdeBytes(std::string_view bytes, const std::string& name);

// Reads the file and lists its objects as ReadEdeBytes does. A file that is
// missing or cannot be read gives that state, the reason and no objects.
EdeFileRead Load_EDE_File(const std::string& EDE_File);

}  // namespace rudoridavu
