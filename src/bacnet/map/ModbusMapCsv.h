#pragma once

#include <string>
#include <string_view>

#include "bacnet/map/ModbusMap.h"

namespace rudoridavu {

// The map as the Modbus side reads it in a spreadsheet, UTF-8 with a
// byte-order mark and CRLF line ends: a header line of the column keys (the
// register columns say how registers are counted), then one line per enabled
// row before its table's end, the read table first; a table's placed rows in
// byte order, then those the map cannot place, with their byte and register
// cells empty. The last cell of a line holds the row's findings. A cell that
// starts with "=", "+", "-" or "@" begins with "'", so that no spreadsheet
// takes it for a formula, and a cell holding the separator, a double quote or
// a line break is quoted, its quotes doubled.
std::string ModbusMapCsv(const ModbusMap& map, char separator = ',');

// Whether text may separate the cells: one ASCII character other than a double quote or a line break.
bool IsMapCsvSeparator(std::string_view text);

// The separator the spreadsheets of the user's number format split lines at:
// ";" where the decimal separator is ",", else ",".
char UserListSeparator();

}  // namespace rudoridavu
