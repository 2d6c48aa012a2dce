#include "compiler/AccessRow.h"

#include <algorithm>
#include <bit>

namespace rudoridavu {
namespace {

using enum RowField;

constexpr RowFieldPlace kLayout[] = {
    {SlaveAddress, 0, 8},
    {Service, 8, 1},
    {DataType, 9, 1},
    {Priority, 10, 1},
    {NumByte, 11, 1},
    {LinkFlags, 12, 1},
    {StartBit, 13, 1},
    {OptionFlags, 14, 1},
    {Property, 16, 2},
    {ObjectType, 18, 2},
    {MaxError, 20, 2},
    {Position, 22, 2},
    {PollTime, 24, 4},
    {Instance, 28, 4},
    {DestinationNetwork, 32, 2},
    {DestinationLength, 34, 1},
    {DestinationAddress, 35, 8},
    {MultiplicationFactor, 44, 4},
};

constexpr bool IndexedByField() {
  for (std::size_t i = 0; i < std::size(kLayout); ++i) {
    if (static_cast<std::size_t>(kLayout[i].field) != i) return false;
  }
  return true;
}
static_assert(IndexedByField(), "the layout is looked up by field number");

constexpr const RowFieldPlace& PlaceOf(RowField field) { return kLayout[static_cast<std::size_t>(field)]; }

constexpr float kResetFactor = 1.0f;

}  // namespace

std::span<const RowFieldPlace> AccessRowLayout() { return kLayout; }

AccessRow ResetAccessRow() {
  AccessRow row;
  StoreRowField(row, MultiplicationFactor, std::bit_cast<std::uint32_t>(kResetFactor));
  return row;
}

void StoreRowField(AccessRow& row, RowField field, std::uint32_t value) {
  const RowFieldPlace& place = PlaceOf(field);
  for (std::size_t i = 0; i < place.width; ++i) {
    row.bytes[place.offset + i] = static_cast<std::uint8_t>(i < 4 ? value >> (8 * i) : 0);
  }
}

void StoreRowBytes(AccessRow& row, RowField field, std::span<const std::uint8_t> bytes) {
  const RowFieldPlace& place = PlaceOf(field);
  auto target = std::span(row.bytes).subspan(place.offset, place.width);
  std::size_t count = std::min(bytes.size(), target.size());
  std::fill(std::copy_n(bytes.begin(), count, target.begin()), target.end(), std::uint8_t{0});
}

std::uint32_t RowFieldValue(const AccessRow& row, RowField field) {
  const RowFieldPlace& place = PlaceOf(field);
  std::uint32_t value = 0;
  for (std::size_t i = std::min<std::size_t>(place.width, 4); i-- > 0;)
    value = (value << 8) | row.bytes[place.offset + i];
  return value;
}

}  // namespace rudoridavu
