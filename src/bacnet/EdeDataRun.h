#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "bacnet/EdeColumns.h"
#include "bacnet/EdeDevices.h"
#include "bacnet/EdeObjects.h"
#include "bacnet/EdeTexts.h"

namespace rudoridavu {

// The data lines of one file and how they are read.
struct EdeDataSource {
  std::span<const std::string_view> lines;  // every line of the file, viewing the text of texts
  const EdeLineReader& reader;
  bool melcohit;
  bool plain;                           // a standard file without a quote anywhere: its lines are cut the fast way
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

// The capacity of one record for every data line.
inline constexpr std::size_t EdeRoomForEveryLine = SIZE_MAX;

// Reads the data lines from first on, with room for capacity records
// reserved. The lines of a large plain file with room for every line are read
// in parts by two threads at once, where the program may run on two
// processors.
EdeDataRead ReadEdeDataLines(const EdeDataSource& source, std::size_t first, std::size_t capacity);

}  // namespace rudoridavu
