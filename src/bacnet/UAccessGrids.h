#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessRows.h"
#include "i18n/StringTable.h"
#include "ui/TableGridModel.h"

namespace rudoridavu {

// The grid column that holds a row's key field (after Enable); its header
// names the address kind of the project's BACnet type.
inline constexpr int kAccessKeyColumn = 1;

// The titles over the row numbers.
inline constexpr int kReadRowNumberSlot = 608;
inline constexpr int kWriteRowNumberSlot = 620;

// The text slots of each grid's column headers, left to right; the key
// column's entry is the BACnet/IP one.
std::span<const int> ReadGridHeaderSlots();
std::span<const int> WriteGridHeaderSlots();

// The key column's header slot for a BACnet type (0 address, 1 station id);
// nullopt for a type whose tables have no key column.
std::optional<int> KeyHeaderSlot(AccessTable table, int App_BACnet_Type);
// The header slot of the column whose empty cell ends a table (KeyField): the
// key column's, or the object type's for a type without one.
int TableEndHeaderSlot(AccessTable table, int App_BACnet_Type);

// The columns of the read grid and the write grid with their texts, editors,
// lists and widths. The read grid's Property cells take their hint from propertyHint.
std::vector<ui::GridColumn<BACnet_Read_Row>> ReadGridColumns(const StringTable& texts,
                                                             std::function<std::string(int row)> propertyHint);
std::vector<ui::GridColumn<BACnet_Write_Row>> WriteGridColumns(const StringTable& texts);

}  // namespace rudoridavu
