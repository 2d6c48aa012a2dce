#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bacnet/ede/EdeDevices.h"
#include "bacnet/ede/EdeHeader.h"
#include "bacnet/ede/EdeObjects.h"
#include "i18n/AddedTexts.h"
#include "platform/FileLoad.h"

namespace rudoridavu {

// The most an EDE file may hold: far above any real object list (5,000
// objects take under 1 MB).
inline constexpr std::size_t kLargestEdeFile = std::size_t{64} << 20;

struct EdeFileRead {
  FileLoad load{FileState::Loaded, {}};  // with Missing or Failed, the reason names the file
  EdeObjects List_EDE_Var;               // the listed objects in file order, with their initial selection
  bool Melcohit = false;
  char separator = kDefaultEdeSeparator;
  bool titleLineFound = false;  // false: no line starts with "#" nor titles the columns, so nothing is listed
  // Listed objects of a Melcohit file whose line ends before column 23, as
  // 1-based line numbers; they are kept with empty Melcohit fields.
  std::vector<std::size_t> shortMelcohitLines;
  std::vector<EdeDevice> devices;  // of the listed objects, in file order
  // Set, with Failed and no objects, when the file holds more than kLargestEdeFile bytes.
  bool tooLarge = false;
};

// The text of the message that refuses a file too large (the English one of
// Msg::EdeFileTooLarge, or its translation) with the file's name and the cap.
std::string EdeTooLargeText(std::string_view text, const std::string& name);

// Lists the objects of an EDE file already split into lines: finds the data
// and the separator, reads every data line that is not blank, drops the
// objects whose type is not listed and gives the others their initial
// selection (completed from the Melcohit columns in a Melcohit file), in one
// pass on this thread. The objects view a copy of the lines they keep.
EdeFileRead ReadEdeLines(std::span<const std::string_view> lines);

// Decodes the bytes of an EDE file whatever their encoding (UTF-8 with or
// without mark, UTF-16 with mark, else Windows-1252) and line ends, then lists
// its objects as ReadEdeLines does. Objects that do not fit in memory give
// Failed, the reason (naming the file by name) and no objects; never throws.
EdeFileRead ReadEdeBytes(std::string_view bytes, const std::string& name);

// Reads the file and lists its objects as ReadEdeBytes does. A file that is
// missing or cannot be read gives that state, the reason and no objects; a
// file larger than kLargestEdeFile is refused with tooLarge before it is
// read, and a pipe or a device once its bytes pass that cap.
EdeFileRead Load_EDE_File(const std::string& EDE_File);

}  // namespace rudoridavu
