#pragma once

#include <cstddef>
#include <string>

#include "bacnet/AccessRows.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The question OK asks before the rows past a table's end are dropped, naming
// the rows that will not be saved: past as RowsPastTableEnd gives them, from
// tableEnd on (the first row whose keyTitle cell is empty). When that row
// itself holds data the question says that the table ends before it.
std::string TableEndQuestion(const StringTable& texts, RowSpan past, std::size_t tableEnd, const std::string& tableName,
                             const std::string& keyTitle);

}  // namespace rudoridavu
