#include "bacnet/AccessRows.h"

#include <string_view>

namespace rudoridavu {
namespace {

// A flag field: its attribute defaults to "N" when missing.
bool IsFlag(std::string_view missingValue) { return missingValue == "N"; }

template <typename Row>
bool HoldsDataIn(const Row& row, std::span<const RowAttribute<Row>> attributes) {
  for (const RowAttribute<Row>& attribute : attributes) {
    if (attribute.field == &Row::Enable) continue;
    const std::string& value = row.*attribute.field;
    if (IsFlag(attribute.missingValue) ? value == "Y" : !IsSpacesOnly(value)) return true;
  }
  return false;
}

}  // namespace

std::span<const RowAttribute<BACnet_Read_Row>> ReadRowAttributes() {
  using R = BACnet_Read_Row;
  static const RowAttribute<R> attributes[] = {
      {"Enable", &R::Enable, "Y"},
      {"IP_Address_Slave_ID", &R::IP_Address_Slave_ID, ""},
      {"Object_Type", &R::Object_Type, ""},
      {"Instance", &R::Instance, ""},
      {"Property", &R::Property, ""},
      {"NumByte", &R::NumByte, ""},
      {"Enable_Destination", &R::Enable_Destination, "N"},
      {"Destination_Network", &R::Destination_Network, ""},
      {"Destination_Length", &R::Destination_Length, ""},
      {"Destination_Address", &R::Destination_Address, ""},
      {"PollTime", &R::PollTime, ""},
      {"MaxError", &R::MaxError, ""},
      {"Position", &R::Position, ""},
      {"StartBit", &R::StartBit, ""},
      {"Swap", &R::Swap, "N"},
      {"FloatToInt", &R::FloatToInt, "N"},
      {"MultiplicationFactor", &R::MultiplicationFactor, ""},
      {"Mnemonic", &R::Mnemonic, ""},
  };
  return attributes;
}

std::span<const RowAttribute<BACnet_Write_Row>> WriteRowAttributes() {
  using W = BACnet_Write_Row;
  static const RowAttribute<W> attributes[] = {
      {"Enable", &W::Enable, "Y"},
      {"IP_Address_Slave_ID", &W::IP_Address_Slave_ID, ""},
      {"Object_Type", &W::Object_Type, ""},
      {"Data_Type", &W::Data_Type, ""},
      {"Instance", &W::Instance, ""},
      {"Property", &W::Property, ""},
      {"Priority", &W::Priority, ""},
      {"NumByte", &W::NumByte, ""},
      {"Enable_Destination", &W::Enable_Destination, "N"},
      {"Destination_Network", &W::Destination_Network, ""},
      {"Destination_Length", &W::Destination_Length, ""},
      {"Destination_Address", &W::Destination_Address, ""},
      {"OnChange", &W::OnChange, "N"},
      {"OnCMD", &W::OnCMD, "N"},
      {"OnTimer", &W::OnTimer, "N"},
      {"PollTime", &W::PollTime, ""},
      {"MaxError", &W::MaxError, ""},
      {"Position", &W::Position, ""},
      {"StartBit", &W::StartBit, ""},
      {"Swap", &W::Swap, "N"},
      {"IntToFloat", &W::IntToFloat, "N"},
      {"MultiplicationFactor", &W::MultiplicationFactor, ""},
      {"Mnemonic", &W::Mnemonic, ""},
  };
  return attributes;
}

bool HoldsData(const BACnet_Read_Row& row) { return HoldsDataIn(row, ReadRowAttributes()); }
bool HoldsData(const BACnet_Write_Row& row) { return HoldsDataIn(row, WriteRowAttributes()); }

}  // namespace rudoridavu
