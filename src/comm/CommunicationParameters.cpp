#include "comm/CommunicationParameters.h"

#include "text/IntegerText.h"

namespace rudoridavu {

const std::array<CommSettingInfo, kCommSettingCount>& CommSettings() {
  using enum ValueForm;
  static const std::array<CommSettingInfo, kCommSettingCount> settings = {{
      {"BACnet_Master_Type", ListIndex, "0"},
      {"BACnet_Master_IP1", Text, "192"},
      {"BACnet_Master_IP2", Text, "168"},
      {"BACnet_Master_IP3", Text, "0"},
      {"BACnet_Master_IP4", Text, "10"},
      {"BACnet_Master_SM1", Text, "255"},
      {"BACnet_Master_SM2", Text, "255"},
      {"BACnet_Master_SM3", Text, "255"},
      {"BACnet_Master_SM4", Text, "0"},
      {"BACnet_Master_EN_GAT", Switch, "0"},
      {"BACnet_Master_GAT1", Text, "192"},
      {"BACnet_Master_GAT2", Text, "168"},
      {"BACnet_Master_GAT3", Text, "0"},
      {"BACnet_Master_GAT4", Text, "1"},
      {"BACnet_Master_Port", Text, "47808"},
      {"BACnet_Master_IP_Device_Name", Text, kDefaultDeviceName},
      {"BACnet_Master_Dev_Instance", Text, "0"},
      {"BACnet_Master_TimeOut_Polling", Text, "2000"},
      {"BACnet_Master_Send_IAm", Text, "0"},
      {"BACnet_Master_Ser_Baud", ListIndex, "0"},
      {"BACnet_Master_Ser_Par", ListIndex, "0"},
      {"BACnet_Master_Ser_Device_Name", Text, kDefaultDeviceName},
      {"BACnet_Master_Ser_MAC_Address", Text, "0"},
      {"BACnet_Master_Ser_Max_Master", Text, "1"},
      {"BACnet_Master_Ser_Max_Info_Frames", Text, "1"},
      {"BACnet_Master_Ser_Dev_Instance", Text, "0"},
      {"Modbus_TCP_Slave_IP1", Text, "192"},
      {"Modbus_TCP_Slave_IP2", Text, "168"},
      {"Modbus_TCP_Slave_IP3", Text, "0"},
      {"Modbus_TCP_Slave_IP4", Text, "11"},
      {"Modbus_TCP_Slave_SM1", Text, "255"},
      {"Modbus_TCP_Slave_SM2", Text, "255"},
      {"Modbus_TCP_Slave_SM3", Text, "255"},
      {"Modbus_TCP_Slave_SM4", Text, "0"},
      {"Modbus_TCP_Slave_EN_GAT", Switch, "0"},
      {"Modbus_TCP_Slave_GAT1", Text, "192"},
      {"Modbus_TCP_Slave_GAT2", Text, "168"},
      {"Modbus_TCP_Slave_GAT3", Text, "0"},
      {"Modbus_TCP_Slave_GAT4", Text, "1"},
      {"Modbus_TCP_Slave_Port", Text, "502"},
  }};
  return settings;
}

std::optional<CommSetting> CommSettingNamed(std::string_view element) {
  for (std::size_t i = 0; i < kCommSettingCount; ++i) {
    if (element == CommSettings()[i].element) return static_cast<CommSetting>(i);
  }
  return std::nullopt;
}

CommunicationParameters CommunicationParameters::Defaults() {
  CommunicationParameters parameters;
  for (std::size_t i = 0; i < kCommSettingCount; ++i) parameters.values[i] = CommSettings()[i].defaultValue;
  return parameters;
}

std::string ListIndexText(std::string_view text) { return std::to_string(IntegerOr(text, 0)); }

}  // namespace rudoridavu
