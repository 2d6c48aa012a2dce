#include "compiler/CommunicationBlock.h"

#include <array>
#include <optional>
#include <span>

#include "comm/CommunicationParameters.h"
#include "compiler/DeviceName.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

using enum Bank1Field;

// A setting stored as its integer (times scale), cut to the field's width.
struct IntegerSetting {
  CommSetting setting;
  std::int32_t fallback;
  Bank1Field field;
  std::uint32_t scale = 1;
};

constexpr IntegerSetting kIntegerSettings[] = {
    {BACnet_Master_Port, 47808, UdpPort},
    {BACnet_Master_TimeOut_Polling, 2000, PollingTime, 10},  // entered in ms, kept in tenths of ms
    {BACnet_Master_Send_IAm, 0, IAmPeriod},
    {BACnet_Master_Ser_Par, 0, Parity},
    {BACnet_Master_Ser_MAC_Address, 0, MacAddress},
    {BACnet_Master_Ser_Max_Master, 1, MaxMaster},
    {BACnet_Master_Ser_Max_Info_Frames, 1, MaxInfoFrames},
    {Modbus_TCP_Slave_Port, 502, ModbusPort},
};

using Octets = std::array<std::int32_t, 4>;

// Four settings in a row, first octet first.
struct OctetSettings {
  CommSetting first;
  Octets fallback;
};

// An address, mask and gateway, and the switch that turns the gateway on.
struct AddressSet {
  OctetSettings address;
  OctetSettings mask;
  OctetSettings gateway;
  CommSetting gatewayEnabled;
  Bank1Field addressField;
  Bank1Field maskField;
  Bank1Field gatewayField;
};

// clang-format off
constexpr AddressSet kAddressSets[] = {
    {{BACnet_Master_IP1, {192, 168, 0, 10}}, {BACnet_Master_SM1, {255, 255, 255, 0}},
     {BACnet_Master_GAT1, {192, 168, 0, 1}}, BACnet_Master_EN_GAT,
     BacnetAddress, BacnetMask, BacnetGateway},
    {{Modbus_TCP_Slave_IP1, {192, 168, 0, 11}}, {Modbus_TCP_Slave_SM1, {255, 255, 255, 0}},
     {Modbus_TCP_Slave_GAT1, {192, 168, 0, 1}}, Modbus_TCP_Slave_EN_GAT,
     ModbusAddress, ModbusMask, ModbusGateway},
};
// clang-format on

constexpr std::uint32_t kNoGateway = 0xFFFFFFFF;

struct TypeFlag {
  std::int32_t bankType;
  Bank1Field field;
  std::uint8_t bit;
};

constexpr TypeFlag kTypeFlags[] = {
    {BACnetIP, TypeFlags96, 0x04},
    {BACnetMSTP, TypeFlags97, 0x20},
    {2, TypeFlags97, 0x02},
};

// The device name and instance come from the BACnet/IP elements with type 0
// and from the MS/TP elements with any other type.
struct IdentityElements {
  CommSetting name;
  CommSetting instance;
};

constexpr IdentityElements kIpIdentity = {BACnet_Master_IP_Device_Name, BACnet_Master_Dev_Instance};
constexpr IdentityElements kMstpIdentity = {BACnet_Master_Ser_Device_Name, BACnet_Master_Ser_Dev_Instance};

constexpr std::int32_t kBaudIndexFallback = 3;
constexpr std::uint32_t kBaudRateOutsideList = 9600;

struct Bank1Records {
  BankParameters& standard;
  BankParameters& esp32;

  void Store(Bank1Field field, std::uint32_t value) {
    StoreField(standard, field, value);
    StoreField(esp32, field, value);
  }
  void StoreBytes(Bank1Field field, std::span<const std::uint8_t> bytes) {
    StoreFieldBytes(standard, field, bytes);
    StoreFieldBytes(esp32, field, bytes);
  }
  void AddBit(Bank1Field field, std::uint8_t bit) {
    StoreField(standard, field, FieldValue(standard, field) | bit);
    StoreField(esp32, field, FieldValue(esp32, field) | bit);
  }
};

std::optional<std::string> SettingText(pugi::xml_node root, CommSetting setting) {
  pugi::xml_node element = ElementChild(root, CommElement(setting));
  if (!element) return std::nullopt;
  return ElementText(element);
}

std::int32_t SettingInteger(pugi::xml_node root, CommSetting setting, std::int32_t fallback) {
  std::optional<std::string> text = SettingText(root, setting);
  return text ? IntegerOr(*text, fallback) : fallback;
}

// Each octet keeps the low 8 bits of its integer.
std::uint32_t ReadOctets(pugi::xml_node root, const OctetSettings& octets) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < octets.fallback.size(); ++i) {
    const auto setting = static_cast<CommSetting>(octets.first + static_cast<int>(i));
    std::int32_t octet = SettingInteger(root, setting, octets.fallback[i]);
    value = (value << 8) | (static_cast<std::uint32_t>(octet) & 0xFF);
  }
  return value;
}

// Only the exact text "0", or no switch at all, turns the gateway off.
bool GatewayOff(pugi::xml_node root, CommSetting gatewayEnabled) {
  std::optional<std::string> enabled = SettingText(root, gatewayEnabled);
  return !enabled || *enabled == "0";
}

void ApplyAddressSet(pugi::xml_node root, const AddressSet& set, Bank1Records& records) {
  records.Store(set.addressField, ReadOctets(root, set.address));
  records.Store(set.maskField, ReadOctets(root, set.mask));
  std::uint32_t gateway = ReadOctets(root, set.gateway);
  records.Store(set.gatewayField, GatewayOff(root, set.gatewayEnabled) ? kNoGateway : gateway);
}

std::uint32_t BaudRateOfIndex(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kBaudRates.size())) return kBaudRateOutsideList;
  return kBaudRates[static_cast<std::size_t>(index)].bitsPerSecond;
}

}  // namespace

CommunicationRead ApplyCommunicationParameters(const std::string& parGenPath, BankParameters& standard,
                                               BankParameters& esp32) {
  CommunicationRead read;
  pugi::xml_document doc;
  const XmlRoot file = LoadXmlRoot(parGenPath, doc);
  read.load = file.load;
  if (file.load.state != FileState::Loaded) return read;

  pugi::xml_node root = file.root;
  Bank1Records records{standard, esp32};

  read.bankType = SettingInteger(root, BACnet_Master_Type, 0);
  for (const TypeFlag& flag : kTypeFlags) {
    if (flag.bankType == read.bankType) records.AddBit(flag.field, flag.bit);
  }

  for (const AddressSet& set : kAddressSets) ApplyAddressSet(root, set, records);

  for (const IntegerSetting& setting : kIntegerSettings) {
    std::int32_t value = SettingInteger(root, setting.setting, setting.fallback);
    records.Store(setting.field, static_cast<std::uint32_t>(value) * setting.scale);
  }

  const IdentityElements& identity = read.bankType == BACnetIP ? kIpIdentity : kMstpIdentity;
  std::string name = SettingText(root, identity.name).value_or(kDefaultDeviceName);
  records.StoreBytes(DeviceName, DeviceNameBytes(name));
  records.Store(DeviceInstance, static_cast<std::uint32_t>(SettingInteger(root, identity.instance, 0)));

  records.Store(BaudRate, BaudRateOfIndex(SettingInteger(root, BACnet_Master_Ser_Baud, kBaudIndexFallback)));
  return read;
}

}  // namespace rudoridavu
