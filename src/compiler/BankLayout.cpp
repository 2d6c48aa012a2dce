#include "compiler/BankLayout.h"

#include <span>

#include "comm/SettingRanges.h"
#include "compiler/BankFiles.h"

namespace rudoridavu {
namespace {

using enum Bank1Field;
using enum FieldForm;

// The device finds its table bank where bank 1 says; the update job stores it there.
constexpr std::uint16_t kBank2AddressOffset = 252;

constexpr BankField kStandardLayout[] = {
    {Fixed, 0, 4, LittleEndian, 125000},
    {Fixed, 12, 4, LittleEndian, 9600},
    {Fixed, 24, 4, LittleEndian, 1},
    {BacnetAddress, 40, 4, FirstOctetFirst, Ipv4(192, 168, 0, 10)},
    {BacnetMask, 44, 4, FirstOctetFirst, Ipv4(255, 255, 255, 0)},
    {BacnetGateway, 48, 4, FirstOctetFirst, Ipv4(255, 255, 255, 255)},
    {Fixed, 52, 2, LittleEndian, kApplicationPort},
    {ModbusPort, 54, 2, LittleEndian, 10001},
    {ModbusPort, 56, 2, LittleEndian, 10001},
    {Fixed, 60, 4, LittleEndian, 9600},
    {DeviceName, 80, 16, EachByte, 0},
    {TypeFlags96, 96, 1, LittleEndian, 0x40},
    {TypeFlags97, 97, 1, LittleEndian, 0},
    {Fixed, 98, 1, LittleEndian, 0x10},
    {Fixed, kBank2AddressOffset, 4, LittleEndian, BankFileOf(Bank::Bank2).deviceAddress},
    {MacAddress, 256, 1, LittleEndian, 0},
    {MaxMaster, 257, 1, LittleEndian, 0},
    {MaxInfoFrames, 258, 1, LittleEndian, 0},
    {TableRowCount, 260, 4, LittleEndian, 0},
    {PollingTime, 264, 4, LittleEndian, 10},
    {BaudRate, 300, 4, LittleEndian, 9600},
    {Parity, 306, 2, LittleEndian, 0},
    {UdpPort, 312, 2, LittleEndian, 47808},
    {DeviceInstance, 316, 4, LittleEndian, 0},
    {ModbusAddress, 320, 4, FirstOctetFirst, Ipv4(192, 168, 0, 11)},
    {ModbusMask, 324, 4, FirstOctetFirst, Ipv4(255, 255, 255, 0)},
    {ModbusGateway, 328, 4, FirstOctetFirst, Ipv4(255, 255, 255, 255)},
    {IAmPeriod, 648, 2, LittleEndian, 0},
};

constexpr BankField kEsp32Layout[] = {
    {Fixed, 0, 4, LittleEndian, 250000},
    {Fixed, 4, 4, LittleEndian, 250000},
    {Fixed, 12, 4, LittleEndian, 9600},
    {BacnetAddress, 40, 4, FirstOctetFirst, Ipv4(192, 168, 2, 205)},
    {BacnetMask, 44, 4, FirstOctetFirst, Ipv4(255, 255, 255, 0)},
    {BacnetGateway, 48, 4, FirstOctetFirst, Ipv4(255, 255, 255, 255)},
    {Fixed, 52, 2, LittleEndian, kApplicationPort},
    {ModbusPort, 54, 2, LittleEndian, 10001},
    {ModbusPort, 56, 2, LittleEndian, 10001},
    {UdpPort, 58, 2, LittleEndian, 0},
    {Fixed, kBank2AddressOffset, 4, LittleEndian, BankFileOf(Bank::Bank2Esp32).deviceAddress},
    {MacAddress, 256, 1, LittleEndian, 0},
    {MaxMaster, 257, 1, LittleEndian, 0},
    {MaxInfoFrames, 258, 1, LittleEndian, 0},
    {TableRowCount, 260, 4, LittleEndian, 0},
    {PollingTime, 264, 4, LittleEndian, 0},
    {DeviceInstance, 304, 4, LittleEndian, 0},
    {ModbusAddress, 388, 4, FirstOctetFirst, Ipv4(0, 0, 0, 0)},
    {ModbusMask, 392, 4, FirstOctetFirst, Ipv4(0, 0, 0, 0)},
    {ModbusGateway, 396, 4, FirstOctetFirst, Ipv4(0, 0, 0, 0)},
    {Fixed, 436, 8, EachByte, 8},
    {DeviceName, 1604, 16, EachByte, 0},
};

constexpr std::uint32_t Bank2Address(std::span<const BankField> layout) {
  for (const BankField& field : layout) {
    if (field.offset == kBank2AddressOffset) return field.initial;
  }
  return 0;
}
static_assert(Bank2Address(kStandardLayout) == BankFileOf(Bank::Bank2).deviceAddress,
              "bank1.bin must point at the address the update job writes bank2.bin to");
static_assert(Bank2Address(kEsp32Layout) == BankFileOf(Bank::Bank2Esp32).deviceAddress,
              "bank1_ESP32.bin must point at the address the update job writes bank2_ESP32.bin to");

}  // namespace

std::span<const BankField> StandardLayout() { return kStandardLayout; }

std::span<const BankField> Esp32Layout() { return kEsp32Layout; }

}  // namespace rudoridavu
