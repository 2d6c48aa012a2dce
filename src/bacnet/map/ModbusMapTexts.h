#pragma once

#include <span>
#include <string>
#include <vector>

#include "bacnet/map/ModbusMap.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// What a column of the map's list or document shows of an entry.
enum class MapField {
  Table,
  Row,
  Registers,
  Bytes,
  StartBit,
  Size,
  Address,
  ObjectType,
  Instance,
  Object,  // type and instance together
  Property,
  DataType,
  Mnemonic,
  Flags
};

// The columns of the editor's list of the map.
std::span<const MapField> MapListFields();
// The columns of the printed map's tables.
std::span<const MapField> MapDocumentFields();

// The column title.
const std::string& MapFieldTitle(MapField field, const StringTable& texts);
// An entry's text in the column: a range as "10-13", a single register or byte alone.
std::string MapFieldText(const MapEntry& entry, MapField field, const StringTable& texts);

// The name of an image as a title gives it: "BACnet Read", "BACnet Write".
const std::string& MapImageName(AccessTable table, const StringTable& texts);

// An image's caption on the map and in the printed map: "BACnet Read image: 12 of 2048 bytes used".
std::string MapImageCaption(AccessTable table, int usedBytes, const StringTable& texts);

// The name the export proposes for the configuration's map, without its suffix:
// "Plant Modbus map", in the language in effect. A character that no file name
// may hold (a translation could bring one) becomes "_".
std::string MapExportFileName(const std::string& configuration, const StringTable& texts);

// The findings as one text, one to a line, at most shown of them and then how many more there are.
std::string FindingsText(std::span<const MapFinding> findings, std::size_t shown, const StringTable& texts);

// What a row's hover says of the rows it clashes with: "Clashes with rows 1, 7"; empty for none.
std::string ClashesText(const std::vector<int>& rows, const StringTable& texts);

}  // namespace rudoridavu
