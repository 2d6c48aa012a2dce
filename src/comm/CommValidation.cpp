#include "comm/CommValidation.h"

#include <vector>

#include "comm/SettingRanges.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

enum class Rule {
  Range,         // within the range
  GatewayRange,  // within the range, only while the gateway switch is set
  Port,          // 0..65535 and not kApplicationPort
  DeviceName,    // lower-case letters and digits
  IAmPeriod,     // 0, or 60..3600
};

struct Check {
  CommSetting setting;
  Rule rule;
  SettingRange range;
  int slot;
  CommSetting gatewaySwitch = BACnet_Master_EN_GAT;
};

const std::vector<Check>& BACnetIPChecks() {
  static const std::vector<Check> checks = {
      {BACnet_Master_IP1, Rule::Range, kOctetRange, 425},
      {BACnet_Master_IP2, Rule::Range, kOctetRange, 426},
      {BACnet_Master_IP3, Rule::Range, kOctetRange, 427},
      {BACnet_Master_IP4, Rule::Range, kOctetRange, 428},
      {BACnet_Master_SM1, Rule::Range, kOctetRange, 429},
      {BACnet_Master_SM2, Rule::Range, kOctetRange, 430},
      {BACnet_Master_SM3, Rule::Range, kOctetRange, 431},
      {BACnet_Master_SM4, Rule::Range, kOctetRange, 432},
      {BACnet_Master_GAT1, Rule::GatewayRange, kOctetRange, 433, BACnet_Master_EN_GAT},
      {BACnet_Master_GAT2, Rule::GatewayRange, kOctetRange, 434, BACnet_Master_EN_GAT},
      {BACnet_Master_GAT3, Rule::GatewayRange, kOctetRange, 435, BACnet_Master_EN_GAT},
      {BACnet_Master_GAT4, Rule::GatewayRange, kOctetRange, 436, BACnet_Master_EN_GAT},
      {BACnet_Master_Port, Rule::Port, kPortRange, 437},
      {BACnet_Master_IP_Device_Name, Rule::DeviceName, {0, 0}, 447},
      {BACnet_Master_Dev_Instance, Rule::Range, kDeviceInstanceRange, 438},
      {BACnet_Master_Send_IAm, Rule::IAmPeriod, {60, kLongestIAmPeriod}, 2730},
  };
  return checks;
}

const std::vector<Check>& BACnetMSTPChecks() {
  static const std::vector<Check> checks = {
      {BACnet_Master_Ser_MAC_Address, Rule::Range, kMstpMacAddressRange, 439},
      {BACnet_Master_Ser_Max_Master, Rule::Range, kMstpMaxMasterRange, 440},
      {BACnet_Master_Ser_Max_Info_Frames, Rule::Range, kMstpMaxInfoFramesRange, 441},
      {BACnet_Master_Ser_Dev_Instance, Rule::Range, kDeviceInstanceRange, 557},
  };
  return checks;
}

// The Modbus TCP port comes last and is checked on its own (it is compared
// with the BACnet/IP port).
const std::vector<Check>& ModbusTCPChecks() {
  static const std::vector<Check> checks = {
      {Modbus_TCP_Slave_IP1, Rule::Range, kOctetRange, 521},
      {Modbus_TCP_Slave_IP2, Rule::Range, kOctetRange, 522},
      {Modbus_TCP_Slave_IP3, Rule::Range, kOctetRange, 523},
      {Modbus_TCP_Slave_IP4, Rule::Range, kOctetRange, 524},
      {Modbus_TCP_Slave_SM1, Rule::Range, kOctetRange, 525},
      {Modbus_TCP_Slave_SM2, Rule::Range, kOctetRange, 526},
      {Modbus_TCP_Slave_SM3, Rule::Range, kOctetRange, 527},
      {Modbus_TCP_Slave_SM4, Rule::Range, kOctetRange, 528},
      {Modbus_TCP_Slave_GAT1, Rule::GatewayRange, kOctetRange, 529, Modbus_TCP_Slave_EN_GAT},
      {Modbus_TCP_Slave_GAT2, Rule::GatewayRange, kOctetRange, 530, Modbus_TCP_Slave_EN_GAT},
      {Modbus_TCP_Slave_GAT3, Rule::GatewayRange, kOctetRange, 531, Modbus_TCP_Slave_EN_GAT},
      {Modbus_TCP_Slave_GAT4, Rule::GatewayRange, kOctetRange, 532, Modbus_TCP_Slave_EN_GAT},
  };
  return checks;
}

constexpr int kModbusPortSlot = 501;

// The number rule of every check: text that is not an integer counts as -1.
std::int64_t NumberOf(const CommunicationParameters& parameters, CommSetting setting) {
  return Integer64Or(parameters[setting], -1);
}

bool Passes(const Check& check, const CommunicationParameters& parameters) {
  const std::int64_t value = NumberOf(parameters, check.setting);
  const bool inRange = value >= check.range.lowest && value <= check.range.highest;
  switch (check.rule) {
    case Rule::Range:
      return inRange;
    case Rule::GatewayRange:
      return !parameters.GatewaySet(check.gatewaySwitch) || inRange;
    case Rule::Port:
      return inRange && value != kApplicationPort;
    case Rule::DeviceName:
      return !Check_Device_Name(parameters[check.setting]);
    case Rule::IAmPeriod:
      return value == 0 || inRange;
  }
  return false;
}

std::optional<CheckFault> FirstFault(const std::vector<Check>& checks, const CommunicationParameters& parameters,
                                     const StringTable& texts) {
  for (const Check& check : checks) {
    if (!Passes(check, parameters)) return CheckFault{check.slot, texts[check.slot]};
  }
  return std::nullopt;
}

// Message 501 ends where the BACnet/IP port the Modbus port must differ from
// is joined in. With MS/TP there is none, and a message of its own ends the
// sentence at the last condition, as each language words it.
std::string ModbusPortMessage(const StringTable& texts, std::optional<std::int64_t> bacnetPort) {
  if (bacnetPort) return texts[kModbusPortSlot] + std::to_string(*bacnetPort);
  return texts[Msg::ModbusPortNoBACnetPort];
}

}  // namespace

bool Check_Device_Name(std::string_view name) {
  for (char c : name) {
    const bool digit = c >= '0' && c <= '9';
    const bool lower = c >= 'a' && c <= 'z';
    if (!digit && !lower) return true;
  }
  return false;
}

std::optional<CheckFault> Controllo_Dati(const CommunicationParameters& parameters, const StringTable& texts) {
  const std::int32_t type = IntegerOr(parameters[BACnet_Master_Type], 0);
  std::optional<std::int64_t> bacnetPort;
  if (type == BACnetIP) {
    if (auto fault = FirstFault(BACnetIPChecks(), parameters, texts)) return fault;
    bacnetPort = NumberOf(parameters, BACnet_Master_Port);
  } else if (type == BACnetMSTP) {
    if (auto fault = FirstFault(BACnetMSTPChecks(), parameters, texts)) return fault;
  }
  if (auto fault = FirstFault(ModbusTCPChecks(), parameters, texts)) return fault;

  const std::int64_t port = NumberOf(parameters, Modbus_TCP_Slave_Port);
  const bool portOk = port >= kPortRange.lowest && port <= kPortRange.highest && port != kApplicationPort &&
                      (!bacnetPort || port != *bacnetPort);
  if (!portOk) return CheckFault{kModbusPortSlot, ModbusPortMessage(texts, bacnetPort)};
  return std::nullopt;
}

}  // namespace rudoridavu
