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
  using A = AccessAttribute;
  static const RowAttribute<R> attributes[] = {
      {AttributeName(A::Enable), &R::Enable, "Y"},
      {AttributeName(A::IP_Address_Slave_ID), &R::IP_Address_Slave_ID, ""},
      {AttributeName(A::Object_Type), &R::Object_Type, ""},
      {AttributeName(A::Instance), &R::Instance, ""},
      {AttributeName(A::Property), &R::Property, ""},
      {AttributeName(A::NumByte), &R::NumByte, ""},
      {AttributeName(A::Enable_Destination), &R::Enable_Destination, "N"},
      {AttributeName(A::Destination_Network), &R::Destination_Network, ""},
      {AttributeName(A::Destination_Length), &R::Destination_Length, ""},
      {AttributeName(A::Destination_Address), &R::Destination_Address, ""},
      {AttributeName(A::PollTime), &R::PollTime, ""},
      {AttributeName(A::MaxError), &R::MaxError, ""},
      {AttributeName(A::Position), &R::Position, ""},
      {AttributeName(A::StartBit), &R::StartBit, ""},
      {AttributeName(A::Swap), &R::Swap, "N"},
      {AttributeName(A::FloatToInt), &R::FloatToInt, "N"},
      {AttributeName(A::MultiplicationFactor), &R::MultiplicationFactor, ""},
      {AttributeName(A::Mnemonic), &R::Mnemonic, ""},
  };
  return attributes;
}

std::span<const RowAttribute<BACnet_Write_Row>> WriteRowAttributes() {
  using W = BACnet_Write_Row;
  using A = AccessAttribute;
  static const RowAttribute<W> attributes[] = {
      {AttributeName(A::Enable), &W::Enable, "Y"},
      {AttributeName(A::IP_Address_Slave_ID), &W::IP_Address_Slave_ID, ""},
      {AttributeName(A::Object_Type), &W::Object_Type, ""},
      {AttributeName(A::Data_Type), &W::Data_Type, ""},
      {AttributeName(A::Instance), &W::Instance, ""},
      {AttributeName(A::Property), &W::Property, ""},
      {AttributeName(A::Priority), &W::Priority, ""},
      {AttributeName(A::NumByte), &W::NumByte, ""},
      {AttributeName(A::Enable_Destination), &W::Enable_Destination, "N"},
      {AttributeName(A::Destination_Network), &W::Destination_Network, ""},
      {AttributeName(A::Destination_Length), &W::Destination_Length, ""},
      {AttributeName(A::Destination_Address), &W::Destination_Address, ""},
      {AttributeName(A::OnChange), &W::OnChange, "N"},
      {AttributeName(A::OnCMD), &W::OnCMD, "N"},
      {AttributeName(A::OnTimer), &W::OnTimer, "N"},
      {AttributeName(A::PollTime), &W::PollTime, ""},
      {AttributeName(A::MaxError), &W::MaxError, ""},
      {AttributeName(A::Position), &W::Position, ""},
      {AttributeName(A::StartBit), &W::StartBit, ""},
      {AttributeName(A::Swap), &W::Swap, "N"},
      {AttributeName(A::IntToFloat), &W::IntToFloat, "N"},
      {AttributeName(A::MultiplicationFactor), &W::MultiplicationFactor, ""},
      {AttributeName(A::Mnemonic), &W::Mnemonic, ""},
  };
  return attributes;
}

bool HoldsData(const BACnet_Read_Row& row) { return HoldsDataIn(row, ReadRowAttributes()); }
bool HoldsData(const BACnet_Write_Row& row) { return HoldsDataIn(row, WriteRowAttributes()); }

}  // namespace rudoridavu
