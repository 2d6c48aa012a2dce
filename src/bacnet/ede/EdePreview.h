#pragma once

#include <span>
#include <string>
#include <vector>

#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdeObject.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// One row of the import preview as text: flags "Y" or "N", numbers in decimal.
struct EdePreviewRow {
  std::string Import;
  std::string Read;
  std::string Write;
  std::string Name;
  std::string ObjectType;
  std::string Instance;
  std::string Device;  // empty when the device instance is no device's
  std::string Description;
  std::string Unit;  // the unit code with the unit's name when the code is a standard one
  std::string Commandable;
  std::string ReadSwap;
  std::string WriteSwap;
};

// One preview row per object in list order; a single empty row when there are none.
std::vector<EdePreviewRow> Show_Data_in_Grid(std::span<const TBACnet_Var> objects);

// What the user is told about a file read with gaps: the listed objects of a
// Melcohit file whose lines end before the converter's columns. Empty when
// there is nothing to tell.
std::string EdeReadNotice(const StringTable& texts, std::span<const std::size_t> shortMelcohitLines);

// Why a file read gave no list, in the user's language: a file over the cap
// in the texts' words, any other reason as the reading gave it.
std::string EdeLoadError(const StringTable& texts, const EdeFileRead& read, const std::string& file);

}  // namespace rudoridavu
