#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "comm/CommunicationParameters.h"
#include "text/TextTrim.h"

namespace rudoridavu {

// The names of BACnet_Master_Access.xml: its root, its two sections and their rows.
inline constexpr const char* kAccessRootName = "BACnet_Master_Access";
inline constexpr const char* kReadSectionName = "BACnet_Read";
inline constexpr const char* kWriteSectionName = "BACnet_Write";
inline constexpr const char* kRowElementName = "row";

// Every attribute a row of the file can carry, in the order a write row holds
// them; FloatToInt, a read row's own, sits before IntToFloat.
enum class AccessAttribute : std::uint8_t {
  Enable,
  IP_Address_Slave_ID,
  Object_Type,
  Data_Type,
  Instance,
  Property,
  Priority,
  NumByte,
  Enable_Destination,
  Destination_Network,
  Destination_Length,
  Destination_Address,
  OnChange,
  OnCMD,
  OnTimer,
  PollTime,
  MaxError,
  Position,
  StartBit,
  Swap,
  FloatToInt,
  IntToFloat,
  MultiplicationFactor,
  Mnemonic,
};

// The attributes' names in the file, by AccessAttribute.
inline constexpr std::array<const char*, 24> kAccessAttributeNames = {
    "Enable",
    "IP_Address_Slave_ID",
    "Object_Type",
    "Data_Type",
    "Instance",
    "Property",
    "Priority",
    "NumByte",
    "Enable_Destination",
    "Destination_Network",
    "Destination_Length",
    "Destination_Address",
    "OnChange",
    "OnCMD",
    "OnTimer",
    "PollTime",
    "MaxError",
    "Position",
    "StartBit",
    "Swap",
    "FloatToInt",
    "IntToFloat",
    "MultiplicationFactor",
    "Mnemonic",
};
static_assert(kAccessAttributeNames.size() == static_cast<std::size_t>(AccessAttribute::Mnemonic) + 1);

// The attribute's name in the file.
constexpr const char* AttributeName(AccessAttribute attribute) {
  return kAccessAttributeNames[static_cast<std::size_t>(attribute)];
}

// One row of the read table. Every field holds the text as typed; flags are
// "Y" or "N". A row nothing has filled has Enable "Y" and every other field empty.
struct BACnet_Read_Row {
  std::string Enable = "Y";
  std::string IP_Address_Slave_ID;
  std::string Object_Type;
  std::string Instance;
  std::string Property;
  std::string NumByte;
  std::string Enable_Destination;
  std::string Destination_Network;
  std::string Destination_Length;
  std::string Destination_Address;
  std::string PollTime;
  std::string MaxError;
  std::string Position;
  std::string StartBit;
  std::string Swap;
  std::string FloatToInt;
  std::string MultiplicationFactor;
  std::string Mnemonic;

  bool operator==(const BACnet_Read_Row&) const = default;
};

// One row of the write table.
struct BACnet_Write_Row {
  std::string Enable = "Y";
  std::string IP_Address_Slave_ID;
  std::string Object_Type;
  std::string Data_Type;
  std::string Instance;
  std::string Property;
  std::string Priority;
  std::string NumByte;
  std::string Enable_Destination;
  std::string Destination_Network;
  std::string Destination_Length;
  std::string Destination_Address;
  std::string OnChange;
  std::string OnCMD;
  std::string OnTimer;
  std::string PollTime;
  std::string MaxError;
  std::string Position;
  std::string StartBit;
  std::string Swap;
  std::string IntToFloat;
  std::string MultiplicationFactor;
  std::string Mnemonic;

  bool operator==(const BACnet_Write_Row&) const = default;
};

// A field of a row as the file stores it: the attribute name, the member and
// the value the field takes when its attribute is missing.
template <typename Row>
struct RowAttribute {
  const char* name;
  std::string Row::*field;
  const char* missingValue;
};

// The attributes in file order: 18 for a read row, 23 for a write row.
std::span<const RowAttribute<BACnet_Read_Row>> ReadRowAttributes();
std::span<const RowAttribute<BACnet_Write_Row>> WriteRowAttributes();

// A row with every field empty, Enable included: the row Insert Row opens and
// Delete Row leaves at the end of the table (its Enable box shows cleared).
template <typename Row>
Row EmptiedRow() {
  Row row;
  row.Enable.clear();
  return row;
}

inline constexpr std::size_t kTableRows = 512;

// The bytes of each table's Modbus data image: a row's Position is a byte of
// it, its StartBit a bit of that byte.
inline constexpr int kImageBytes = 2048;
inline constexpr int kLastPosition = kImageBytes - 1;
inline constexpr int kLastStartBit = 7;

// The highest MS/TP station a row's Slave ID may name.
inline constexpr std::int64_t kLastMstpStation = 254;

// The project's BACnet type as the access editor reads it: 0 BACnet/IP, 1 BACnet MS/TP.
enum AppBACnetType : int { AppBACnetIP = BACnetIP, AppBACnetMSTP = BACnetMSTP };

// Both tables of a project, always 512 rows each, and the BACnet type that gives them their meaning.
struct AccessTables {
  int App_BACnet_Type = AppBACnetIP;
  std::vector<BACnet_Read_Row> read = std::vector<BACnet_Read_Row>(kTableRows);
  std::vector<BACnet_Write_Row> write = std::vector<BACnet_Write_Row>(kTableRows);
};

// The key field decides where a table ends: the address for BACnet/IP and
// MS/TP, the object type for any other type.
template <typename Row>
const std::string& KeyField(const Row& row, int appBACnetType) {
  return appBACnetType == AppBACnetIP || appBACnetType == AppBACnetMSTP ? row.IP_Address_Slave_ID : row.Object_Type;
}

// The number of rows that form the table: those before the first row whose
// key field is nothing but spaces.
template <typename Row>
std::size_t TableEnd(std::span<const Row> rows, int appBACnetType) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (IsSpacesOnly(KeyField(rows[i], appBACnetType))) return i;
  }
  return rows.size();
}

// Whether a row holds anything a technician entered: a field with more than
// spaces in it, or a ticked box. Enable alone does not count, since a row nothing has
// filled has it ticked and an inserted row has it cleared; a cleared box ("N")
// shows the same as an empty one.
bool HoldsData(const BACnet_Read_Row& row);
bool HoldsData(const BACnet_Write_Row& row);

// Rows by their index from 0, first to last, both included.
struct RowSpan {
  std::size_t first = 0;
  std::size_t last = 0;

  bool operator==(const RowSpan&) const = default;
};

// The rows from the table end on that hold data and so would be lost when the
// table is written: from the first to the last of them (rows between that hold
// nothing included). The row that ends the table counts when its other fields
// hold data. Nothing when no such row is there.
template <typename Row>
std::optional<RowSpan> RowsPastTableEnd(std::span<const Row> rows, int appBACnetType) {
  std::optional<RowSpan> past;
  for (std::size_t i = TableEnd(rows, appBACnetType); i < rows.size(); ++i) {
    if (!HoldsData(rows[i])) continue;
    if (past) {
      past->last = i;
    } else {
      past = RowSpan{i, i};
    }
  }
  return past;
}

}  // namespace rudoridavu
