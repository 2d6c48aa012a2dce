#pragma once

#include <optional>
#include <string_view>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessRows.h"
#include "i18n/CheckFault.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// Checks the enabled rows of the read table, then of the write table, each up
// to its table end, field by field. The first fault comes back with the whole
// message, table and row included ("Error in Read, row 3!! NByte must be
// between 0 and 255"); nullopt when every row passes.
std::optional<CheckFault> Controllo_dati(const AccessTables& tables, const StringTable& texts);

// Checks a destination address written as a comma list of exactly numByte
// bytes 0..255. The slot of the table's message for the first fault; nullopt
// when the list is right.
std::optional<int> Check_Dest_Add(std::string_view values, int numByte, AccessTable table);

}  // namespace rudoridavu
