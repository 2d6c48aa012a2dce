#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rudoridavu {

inline constexpr std::size_t kBank1Size = 2048;
inline constexpr std::size_t kBankChecksumOffset = 2044;

// What a bank 1 field holds. A layout may place a field twice or not at all.
enum class Bank1Field {
  Fixed,
  BacnetAddress,
  BacnetMask,
  BacnetGateway,
  ModbusPort,
  UdpPort,
  DeviceName,
  TypeFlags96,
  TypeFlags97,
  MacAddress,
  MaxMaster,
  MaxInfoFrames,
  TableRowCount,
  PollingTime,
  BaudRate,
  Parity,
  DeviceInstance,
  ModbusAddress,
  ModbusMask,
  ModbusGateway,
  IAmPeriod,
};

enum class FieldForm {
  LittleEndian,     // an unsigned integer of the field's width, least significant byte first
  FirstOctetFirst,  // an IPv4 address held as a 32-bit number, in dotted order
  EachByte,         // every byte holds the value (texts and filler)
};

struct BankField {
  Bank1Field field;
  std::uint16_t offset;
  std::uint8_t width;
  FieldForm form;
  std::uint32_t initial;
};

constexpr std::uint32_t Ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
}

// The fields of bank1.bin with their initial values; bytes not listed are 0.
std::span<const BankField> StandardLayout();

// The fields of bank1_ESP32.bin with their initial values; bytes not listed are 0.
std::span<const BankField> Esp32Layout();

}  // namespace rudoridavu
