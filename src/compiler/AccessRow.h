#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace rudoridavu {

inline constexpr std::size_t kAccessRowSize = 48;

// The fields of one table bank record. Bytes 15 and 43 are reserved and stay 0.
enum class RowField : std::uint8_t {
  SlaveAddress,
  Service,
  DataType,
  Priority,
  NumByte,
  LinkFlags,
  StartBit,
  OptionFlags,
  Property,
  ObjectType,
  MaxError,
  Position,
  PollTime,
  Instance,
  DestinationNetwork,
  DestinationLength,
  DestinationAddress,
  MultiplicationFactor,
};

struct RowFieldPlace {
  RowField field;
  std::uint8_t offset;
  std::uint8_t width;
};

// Every field with its place, in RowField order (so also in offset order).
std::span<const RowFieldPlace> AccessRowLayout();

// One compiled row exactly as the device reads it: integers little-endian,
// the factor an IEEE 754 single.
struct AccessRow {
  std::array<std::uint8_t, kAccessRowSize> bytes{};

  bool operator==(const AccessRow&) const = default;
};

// All bytes 0 except the factor, which is 1.0.
AccessRow ResetAccessRow();

// Writes value little-endian into the field, keeping the low bits that fit;
// bytes of a wide field beyond the fourth become 0.
void StoreRowField(AccessRow& row, RowField field, std::uint32_t value);

// Copies bytes into the field, cut to its width; the rest of the field becomes 0.
void StoreRowBytes(AccessRow& row, RowField field, std::span<const std::uint8_t> bytes);

// The field's first four bytes at most, read little-endian.
std::uint32_t RowFieldValue(const AccessRow& row, RowField field);

}  // namespace rudoridavu
