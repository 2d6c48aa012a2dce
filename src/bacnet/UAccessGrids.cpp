#include "bacnet/UAccessGrids.h"

#include <array>

#include "bacnet/BACnetNames.h"
#include "bacnet/DestinationLengths.h"

namespace rudoridavu {
namespace {

using ui::CellEditor;

enum class CellList {
  None,
  ReadObjectTypes,
  WriteObjectTypes,
  ReadProperties,
  WriteProperties,
  DataTypes,
  DestinationLengths,
  Positions,
  StartBits
};

template <class Row>
struct AccessColumn {
  int slot;
  std::string Row::*field;
  CellEditor editor;
  CellList list;
  int width;
};

using ReadColumn = AccessColumn<BACnet_Read_Row>;
using WriteColumn = AccessColumn<BACnet_Write_Row>;
using R = BACnet_Read_Row;
using W = BACnet_Write_Row;

constexpr ReadColumn kReadColumns[] = {
    {690, &R::Enable, CellEditor::CheckBox, CellList::None, 45},
    {609, &R::IP_Address_Slave_ID, CellEditor::Text, CellList::None, 90},
    {611, &R::Object_Type, CellEditor::EditableList, CellList::ReadObjectTypes, 125},
    {612, &R::Instance, CellEditor::Text, CellList::None, 56},
    {613, &R::Property, CellEditor::EditableList, CellList::ReadProperties, 115},
    {614, &R::NumByte, CellEditor::Text, CellList::None, 45},
    {662, &R::Enable_Destination, CellEditor::CheckBox, CellList::None, 50},
    {663, &R::Destination_Network, CellEditor::Text, CellList::None, 45},
    {664, &R::Destination_Length, CellEditor::PickList, CellList::DestinationLengths, 45},
    {665, &R::Destination_Address, CellEditor::Text, CellList::None, 60},
    {615, &R::PollTime, CellEditor::Text, CellList::None, 58},
    {616, &R::MaxError, CellEditor::Text, CellList::None, 50},
    {617, &R::Position, CellEditor::PickList, CellList::Positions, 56},
    {618, &R::StartBit, CellEditor::PickList, CellList::StartBits, 56},
    {660, &R::Swap, CellEditor::CheckBox, CellList::None, 38},
    {694, &R::FloatToInt, CellEditor::CheckBox, CellList::None, 75},
    {695, &R::MultiplicationFactor, CellEditor::Text, CellList::None, 75},
    {619, &R::Mnemonic, CellEditor::Text, CellList::None, 307},
};

constexpr WriteColumn kWriteColumns[] = {
    {691, &W::Enable, CellEditor::CheckBox, CellList::None, 45},
    {621, &W::IP_Address_Slave_ID, CellEditor::Text, CellList::None, 90},
    {623, &W::Object_Type, CellEditor::EditableList, CellList::WriteObjectTypes, 125},
    {624, &W::Data_Type, CellEditor::PickList, CellList::DataTypes, 100},
    {625, &W::Instance, CellEditor::Text, CellList::None, 56},
    {626, &W::Property, CellEditor::EditableList, CellList::WriteProperties, 100},
    {627, &W::Priority, CellEditor::Text, CellList::None, 56},
    {628, &W::NumByte, CellEditor::Text, CellList::None, 45},
    {666, &W::Enable_Destination, CellEditor::CheckBox, CellList::None, 50},
    {667, &W::Destination_Network, CellEditor::Text, CellList::None, 45},
    {668, &W::Destination_Length, CellEditor::PickList, CellList::DestinationLengths, 45},
    {669, &W::Destination_Address, CellEditor::Text, CellList::None, 60},
    {629, &W::OnChange, CellEditor::CheckBox, CellList::None, 55},
    {2900, &W::OnCMD, CellEditor::CheckBox, CellList::None, 50},
    {630, &W::OnTimer, CellEditor::CheckBox, CellList::None, 45},
    {631, &W::PollTime, CellEditor::Text, CellList::None, 58},
    {632, &W::MaxError, CellEditor::Text, CellList::None, 50},
    {633, &W::Position, CellEditor::PickList, CellList::Positions, 56},
    {634, &W::StartBit, CellEditor::PickList, CellList::StartBits, 56},
    {661, &W::Swap, CellEditor::CheckBox, CellList::None, 38},
    {696, &W::IntToFloat, CellEditor::CheckBox, CellList::None, 75},
    {697, &W::MultiplicationFactor, CellEditor::Text, CellList::None, 75},
    {635, &W::Mnemonic, CellEditor::Text, CellList::None, 66},
};

template <class Row, std::size_t N>
constexpr std::array<int, N> SlotsOf(const AccessColumn<Row> (&columns)[N]) {
  std::array<int, N> headerSlots{};
  for (std::size_t c = 0; c < N; ++c) headerSlots[c] = columns[c].slot;
  return headerSlots;
}

constexpr auto kReadSlots = SlotsOf(kReadColumns);
constexpr auto kWriteSlots = SlotsOf(kWriteColumns);

// The key column's headers by BACnet type: address for BACnet/IP, station id for MS/TP.
constexpr int kReadKeySlots[] = {609, 610};
constexpr int kWriteKeySlots[] = {621, 622};
// The object type's headers, which end a table of a type without a key column.
constexpr int kReadObjectTypeSlot = 611;
constexpr int kWriteObjectTypeSlot = 623;

std::vector<std::string> Numbers(int last) {
  std::vector<std::string> numbers;
  numbers.reserve(static_cast<std::size_t>(last) + 1);
  for (int n = 0; n <= last; ++n) numbers.push_back(std::to_string(n));
  return numbers;
}

std::vector<std::string> Items(CellList list) {
  switch (list) {
    case CellList::ReadObjectTypes:
      return ReadObjectTypeList();
    case CellList::WriteObjectTypes:
      return WriteObjectTypeList();
    case CellList::ReadProperties:
      return ReadPropertyList();
    case CellList::WriteProperties:
      return WritePropertyList();
    case CellList::DataTypes:
      return DataTypeList();
    case CellList::DestinationLengths:
      return {kDestinationLengths.begin(), kDestinationLengths.end()};
    case CellList::Positions:
      return Numbers(kLastPosition);
    case CellList::StartBits:
      return Numbers(kLastStartBit);
    case CellList::None:
      break;
  }
  return {};
}

template <class Row, std::size_t N>
std::vector<ui::GridColumn<Row>> Columns(const AccessColumn<Row> (&table)[N], const StringTable& texts) {
  std::vector<ui::GridColumn<Row>> columns;
  columns.reserve(N);
  for (const AccessColumn<Row>& c : table) {
    columns.push_back({.header = texts[c.slot],
                       .field = c.field,
                       .editor = c.editor,
                       .items = Items(c.list),
                       .width = c.width,
                       .hint = {}});
  }
  return columns;
}

}  // namespace

std::span<const int> ReadGridHeaderSlots() { return kReadSlots; }
std::span<const int> WriteGridHeaderSlots() { return kWriteSlots; }

std::optional<int> KeyHeaderSlot(AccessTable table, int App_BACnet_Type) {
  if (App_BACnet_Type != AppBACnetIP && App_BACnet_Type != AppBACnetMSTP) return std::nullopt;
  return (table == AccessTable::Read ? kReadKeySlots : kWriteKeySlots)[App_BACnet_Type];
}

int TableEndHeaderSlot(AccessTable table, int App_BACnet_Type) {
  if (const std::optional<int> key = KeyHeaderSlot(table, App_BACnet_Type)) return *key;
  return table == AccessTable::Read ? kReadObjectTypeSlot : kWriteObjectTypeSlot;
}

std::vector<ui::GridColumn<BACnet_Read_Row>> ReadGridColumns(const StringTable& texts,
                                                             std::function<std::string(int row)> propertyHint) {
  auto columns = Columns(kReadColumns, texts);
  for (auto& column : columns) {
    if (column.field == &R::Property) column.hint = propertyHint;
  }
  return columns;
}

std::vector<ui::GridColumn<BACnet_Write_Row>> WriteGridColumns(const StringTable& texts) {
  return Columns(kWriteColumns, texts);
}

}  // namespace rudoridavu
