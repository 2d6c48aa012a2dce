#include "compiler/BankLayout.h"

namespace rudoridavu {
namespace {

using enum Bank1Field;
using enum FieldForm;

constexpr BankField kStandardLayout[] = {
    {Fixed, 0, 4, LittleEndian, 125000},
    {Fixed, 12, 4, LittleEndian, 9600},
    {Fixed, 24, 4, LittleEndian, 1},
    {BacnetAddress, 40, 4, FirstOctetFirst, Ipv4(192, 168, 0, 10)},
    {BacnetMask, 44, 4, FirstOctetFirst, Ipv4(255, 255, 255, 0)},
    {BacnetGateway, 48, 4, FirstOctetFirst, Ipv4(255, 255, 255, 255)},
    {Fixed, 52, 2, LittleEndian, 10000},
    {ModbusPort, 54, 2, LittleEndian, 10001},
    {ModbusPort, 56, 2, LittleEndian, 10001},
    {Fixed, 60, 4, LittleEndian, 9600},
    {DeviceName, 80, 16, EachByte, 0},
    {TypeFlags96, 96, 1, LittleEndian, 0x40},
    {TypeFlags97, 97, 1, LittleEndian, 0},
    {Fixed, 98, 1, LittleEndian, 0x10},
    {Fixed, 252, 4, LittleEndian, 0x00052000},  // where bank2.bin is stored on the device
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
    {Fixed, 52, 2, LittleEndian, 10000},
    {ModbusPort, 54, 2, LittleEndian, 10001},
    {ModbusPort, 56, 2, LittleEndian, 10001},
    {UdpPort, 58, 2, LittleEndian, 0},
    {Fixed, 252, 4, LittleEndian, 0x00310000},  // where bank2_ESP32.bin is stored on the device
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

}  // namespace

std::span<const BankField> StandardLayout() { return kStandardLayout; }

std::span<const BankField> Esp32Layout() { return kEsp32Layout; }

}  // namespace rudoridavu
