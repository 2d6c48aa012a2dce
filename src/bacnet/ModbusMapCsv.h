#pragma once

#include <string>

#include "bacnet/ModbusMap.h"

namespace rudoridavu {

// The map as the Modbus side reads it in a spreadsheet: a header line of the
// column keys, then one line per placed row, the read image then the write
// image, each in byte order; CRLF line ends.
std::string ModbusMapCsv(const ModbusMap& map);

}  // namespace rudoridavu
