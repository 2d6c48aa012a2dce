#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "bacnet/ede/EdeColumns.h"
#include "bacnet/ede/EdeDevices.h"
#include "bacnet/ede/EdeObjects.h"
#include "bacnet/ede/EdeTexts.h"

namespace rudoridavu {

// The data lines of one file and how they are read.
struct EdeDataSource {
  std::span<const std::string_view> lines;  // every line of the file, viewing the text of texts
  const EdeLineReader& reader;
  bool melcohit;
  std::span<const std::size_t> joined;  // the lines whose quoted fields were joined over line breaks, in order
  EdeTexts& texts;                      // the file's text, and what a joined or Melcohit line rewrites
};

// What reading data lines gives: the listed objects in file order with their
// initial selection, the devices they name, the names the device rows give,
// and the Melcohit lines too short for their columns (1-based).
struct EdeDataRead {
  EdeRecords objects;
  EdeDeviceNames deviceNames;
  EdeDeviceTally devices;
  std::vector<std::size_t> shortMelcohitLines;
};

// Reads the data lines from first on, one after the other, and keeps the
// objects of the listed types.
EdeDataRead ReadEdeDataLines(const EdeDataSource& source, std::size_t first);

}  // namespace rudoridavu
