#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>

#include "bacnet/AccessRows.h"

namespace rudoridavu::test {

// One field of a row and the text it takes.
template <typename Row>
struct FieldText {
  std::string Row::*field;
  std::string text;
};

// base with each listed field replaced: a row is written as the row it starts
// from plus the fields that differ, never as a long initializer that leaves
// fields out.
template <typename Row>
Row RowWith(Row base, std::initializer_list<FieldText<std::type_identity_t<Row>>> fields) {
  for (const FieldText<Row>& changed : fields) base.*changed.field = changed.text;
  return base;
}

// A read row every check passes on a BACnet/IP project; a test changes the
// one field it is about.
inline BACnet_Read_Row ValidReadRow() {
  using R = BACnet_Read_Row;
  return RowWith(R{}, {{&R::IP_Address_Slave_ID, "192.168.0.20"},
                       {&R::Object_Type, "Analog Input"},
                       {&R::Instance, "1"},
                       {&R::Property, "Present Value (85)"},
                       {&R::NumByte, "4"},
                       {&R::Enable_Destination, "N"},
                       {&R::PollTime, "1000"},
                       {&R::MaxError, "3"},
                       {&R::Swap, "N"},
                       {&R::FloatToInt, "N"}});
}

// A write row every check passes on a BACnet/IP project.
inline BACnet_Write_Row ValidWriteRow() {
  using W = BACnet_Write_Row;
  return RowWith(W{}, {{&W::IP_Address_Slave_ID, "192.168.0.20"},
                       {&W::Object_Type, "Analog Output"},
                       {&W::Data_Type, "Real"},
                       {&W::Instance, "1"},
                       {&W::Property, "Present Value (85)"},
                       {&W::Priority, "16"},
                       {&W::NumByte, "4"},
                       {&W::Enable_Destination, "N"},
                       {&W::OnChange, "Y"},
                       {&W::OnCMD, "N"},
                       {&W::OnTimer, "N"},
                       {&W::MaxError, "3"},
                       {&W::Swap, "N"},
                       {&W::IntToFloat, "N"}});
}

}  // namespace rudoridavu::test
