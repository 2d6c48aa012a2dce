#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rudoridavu {

// The root element of ParGen.xml.
inline constexpr const char* kParGenRootName = "Par_Gen";

// The 40 settings of ParGen.xml, in file order. The names are the element names.
enum CommSetting : int {
  BACnet_Master_Type,
  BACnet_Master_IP1,
  BACnet_Master_IP2,
  BACnet_Master_IP3,
  BACnet_Master_IP4,
  BACnet_Master_SM1,
  BACnet_Master_SM2,
  BACnet_Master_SM3,
  BACnet_Master_SM4,
  BACnet_Master_EN_GAT,
  BACnet_Master_GAT1,
  BACnet_Master_GAT2,
  BACnet_Master_GAT3,
  BACnet_Master_GAT4,
  BACnet_Master_Port,
  BACnet_Master_IP_Device_Name,
  BACnet_Master_Dev_Instance,
  BACnet_Master_TimeOut_Polling,
  BACnet_Master_Send_IAm,
  BACnet_Master_Ser_Baud,
  BACnet_Master_Ser_Par,
  BACnet_Master_Ser_Device_Name,
  BACnet_Master_Ser_MAC_Address,
  BACnet_Master_Ser_Max_Master,
  BACnet_Master_Ser_Max_Info_Frames,
  BACnet_Master_Ser_Dev_Instance,
  Modbus_TCP_Slave_IP1,
  Modbus_TCP_Slave_IP2,
  Modbus_TCP_Slave_IP3,
  Modbus_TCP_Slave_IP4,
  Modbus_TCP_Slave_SM1,
  Modbus_TCP_Slave_SM2,
  Modbus_TCP_Slave_SM3,
  Modbus_TCP_Slave_SM4,
  Modbus_TCP_Slave_EN_GAT,
  Modbus_TCP_Slave_GAT1,
  Modbus_TCP_Slave_GAT2,
  Modbus_TCP_Slave_GAT3,
  Modbus_TCP_Slave_GAT4,
  Modbus_TCP_Slave_Port,
  kCommSettingCount
};

// How a setting's text is stored: a position in a fixed list, a "1"/"0"
// switch, or the text exactly as typed.
enum class ValueForm { ListIndex, Switch, Text };

struct CommSettingInfo {
  const char* element;
  ValueForm form;
  const char* defaultValue;
};

// Element name, value form and default of every setting, in file order.
const std::array<CommSettingInfo, kCommSettingCount>& CommSettings();

std::optional<CommSetting> CommSettingNamed(std::string_view element);

// The name both device name settings have until one is typed.
inline constexpr const char* kDefaultDeviceName = "devicename1";

// The element name of a setting in ParGen.xml.
inline const char* CommElement(CommSetting setting) {
  return CommSettings()[static_cast<std::size_t>(setting)].element;
}

// The lists the list settings index into.
inline constexpr std::array<const char*, 2> kBACnetTypes = {"BACnet/IP", "BACnet MS/TP"};
// A baud rate as the list shows it and as the converter takes it.
struct BaudRateChoice {
  const char* text;
  std::uint32_t bitsPerSecond;
};
// The list is not in rate order (76800 is last).
inline constexpr std::array<BaudRateChoice, 9> kBaudRates = {{
    {"1200", 1200},
    {"2400", 2400},
    {"4800", 4800},
    {"9600", 9600},
    {"19200", 19200},
    {"38400", 38400},
    {"57600", 57600},
    {"115200", 115200},
    {"76800", 76800},
}};
inline constexpr std::array<const char*, 3> kParities = {"NONE", "ODD", "EVEN"};

enum BACnetType : int { BACnetIP = 0, BACnetMSTP = 1 };

// One project's communication settings, each kept as text: list settings as
// their decimal index, switches as "1" or "0", the rest as typed.
struct CommunicationParameters {
  std::array<std::string, kCommSettingCount> values;

  // Every setting at its default.
  static CommunicationParameters Defaults();

  std::string& operator[](CommSetting setting) { return values[static_cast<std::size_t>(setting)]; }
  const std::string& operator[](CommSetting setting) const { return values[static_cast<std::size_t>(setting)]; }

  bool GatewaySet(CommSetting enGat) const { return values[static_cast<std::size_t>(enGat)] == "1"; }

  bool operator==(const CommunicationParameters&) const = default;
};

// The stored form of a list setting's text: its integer, or 0 when it is none.
std::string ListIndexText(std::string_view text);

// The stored form of a switch: "1" only for exactly "1".
inline std::string SwitchText(std::string_view text) { return text == "1" ? "1" : "0"; }

}  // namespace rudoridavu
