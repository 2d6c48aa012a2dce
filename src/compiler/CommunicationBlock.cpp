#include "compiler/CommunicationBlock.h"

#include <array>
#include <optional>
#include <span>

#include "compiler/DeviceName.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

using enum Bank1Field;

// A setting stored as its integer (times scale), cut to the field's width.
struct IntegerSetting {
  const char* element;
  std::int32_t fallback;
  Bank1Field field;
  std::uint32_t scale = 1;
};

constexpr IntegerSetting kIntegerSettings[] = {
    {"BACnet_Master_Port", 47808, UdpPort},
    {"BACnet_Master_TimeOut_Polling", 2000, PollingTime, 10},  // entered in ms, kept in tenths of ms
    {"BACnet_Master_Send_IAm", 0, IAmPeriod},
    {"BACnet_Master_Ser_Par", 0, Parity},
    {"BACnet_Master_Ser_MAC_Address", 0, MacAddress},
    {"BACnet_Master_Ser_Max_Master", 1, MaxMaster},
    {"BACnet_Master_Ser_Max_Info_Frames", 1, MaxInfoFrames},
    {"Modbus_TCP_Slave_Port", 502, ModbusPort},
};

using Octets = std::array<std::int32_t, 4>;

// An address, mask and gateway, each from four elements named prefix + stem + 1..4.
struct AddressSet {
  const char* prefix;
  Octets address;
  Octets mask;
  Octets gateway;
  Bank1Field addressField;
  Bank1Field maskField;
  Bank1Field gatewayField;
};

// clang-format off
constexpr AddressSet kAddressSets[] = {
    {"BACnet_Master_", {192, 168, 0, 10}, {255, 255, 255, 0}, {192, 168, 0, 1},
     BacnetAddress, BacnetMask, BacnetGateway},
    {"Modbus_TCP_Slave_", {192, 168, 0, 11}, {255, 255, 255, 0}, {192, 168, 0, 1},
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
    {0, TypeFlags96, 0x04},
    {1, TypeFlags97, 0x20},
    {2, TypeFlags97, 0x02},
};

// The device name and instance come from the BACnet/IP elements with type 0
// and from the MS/TP elements with any other type.
struct IdentityElements {
  const char* name;
  const char* instance;
};

constexpr IdentityElements kIpIdentity = {"BACnet_Master_IP_Device_Name", "BACnet_Master_Dev_Instance"};
constexpr IdentityElements kMstpIdentity = {"BACnet_Master_Ser_Device_Name", "BACnet_Master_Ser_Dev_Instance"};
constexpr const char* kDefaultDeviceName = "devicename1";

// Baud rates by list index; the list is not in rate order (76800 is index 8).
constexpr std::uint32_t kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 76800};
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

std::optional<std::string> ElementNamed(pugi::xml_node root, const std::string& name) {
  pugi::xml_node element = ElementChild(root, name.c_str());
  if (!element) return std::nullopt;
  return ElementText(element);
}

std::int32_t IntegerNamed(pugi::xml_node root, const std::string& name, std::int32_t fallback) {
  std::optional<std::string> text = ElementNamed(root, name);
  return text ? IntegerOr(*text, fallback) : fallback;
}

// Each octet keeps the low 8 bits of its integer.
std::uint32_t ReadOctets(pugi::xml_node root, const std::string& stem, const Octets& fallback) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    std::int32_t octet = IntegerNamed(root, stem + std::to_string(i + 1), fallback[i]);
    value = (value << 8) | (static_cast<std::uint32_t>(octet) & 0xFF);
  }
  return value;
}

// Only the exact text "0", or no switch at all, turns the gateway off.
bool GatewayOff(pugi::xml_node root, const std::string& prefix) {
  std::optional<std::string> enabled = ElementNamed(root, prefix + "EN_GAT");
  return !enabled || *enabled == "0";
}

void ApplyAddressSet(pugi::xml_node root, const AddressSet& set, Bank1Records& records) {
  std::string prefix = set.prefix;
  records.Store(set.addressField, ReadOctets(root, prefix + "IP", set.address));
  records.Store(set.maskField, ReadOctets(root, prefix + "SM", set.mask));
  std::uint32_t gateway = ReadOctets(root, prefix + "GAT", set.gateway);
  records.Store(set.gatewayField, GatewayOff(root, prefix) ? kNoGateway : gateway);
}

std::uint32_t BaudRateOfIndex(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(std::size(kBaudRates))) return kBaudRateOutsideList;
  return kBaudRates[index];
}

}  // namespace

CommunicationRead ApplyCommunicationParameters(const std::string& parGenPath, BankParameters& standard,
                                               BankParameters& esp32) {
  CommunicationRead read;
  pugi::xml_document doc;
  const XmlRoot file = LoadXmlRoot(parGenPath, doc);
  read.fileState = file.load.state;
  read.error = file.load.error;
  if (file.load.state != XmlLoadState::Loaded) return read;

  pugi::xml_node root = file.root;
  Bank1Records records{standard, esp32};

  read.bankType = IntegerNamed(root, "BACnet_Master_Type", 0);
  for (const TypeFlag& flag : kTypeFlags) {
    if (flag.bankType == read.bankType) records.AddBit(flag.field, flag.bit);
  }

  for (const AddressSet& set : kAddressSets) ApplyAddressSet(root, set, records);

  for (const IntegerSetting& setting : kIntegerSettings) {
    std::int32_t value = IntegerNamed(root, setting.element, setting.fallback);
    records.Store(setting.field, static_cast<std::uint32_t>(value) * setting.scale);
  }

  const IdentityElements& identity = read.bankType == 0 ? kIpIdentity : kMstpIdentity;
  std::string name = ElementNamed(root, identity.name).value_or(kDefaultDeviceName);
  records.StoreBytes(DeviceName, DeviceNameBytes(name));
  records.Store(DeviceInstance, static_cast<std::uint32_t>(IntegerNamed(root, identity.instance, 0)));

  records.Store(BaudRate, BaudRateOfIndex(IntegerNamed(root, "BACnet_Master_Ser_Baud", kBaudIndexFallback)));
  return read;
}

}  // namespace rudoridavu
