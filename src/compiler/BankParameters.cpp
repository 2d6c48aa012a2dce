#include "compiler/BankParameters.h"

#include <algorithm>

namespace rudoridavu {
namespace {

std::span<const BankField> LayoutOf(BankVariant variant) {
  return variant == BankVariant::Esp32 ? Esp32Layout() : StandardLayout();
}

std::span<std::uint8_t> PlaceOf(BankParameters& record, const BankField& place) {
  return std::span(record.image).subspan(place.offset, place.width);
}

void Put(std::span<std::uint8_t> bytes, FieldForm form, std::uint32_t value) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    switch (form) {
      case FieldForm::LittleEndian:
        bytes[i] = static_cast<std::uint8_t>(i < 4 ? value >> (8 * i) : 0);
        break;
      case FieldForm::FirstOctetFirst: {
        std::size_t shift = 8 * (bytes.size() - 1 - i);
        bytes[i] = static_cast<std::uint8_t>(shift < 32 ? value >> shift : 0);
        break;
      }
      case FieldForm::EachByte:
        bytes[i] = static_cast<std::uint8_t>(value);
        break;
    }
  }
}

std::uint32_t Get(std::span<const std::uint8_t> bytes, FieldForm form) {
  std::uint32_t value = 0;
  switch (form) {
    case FieldForm::LittleEndian:
      for (std::size_t i = std::min<std::size_t>(bytes.size(), 4); i-- > 0;) value = (value << 8) | bytes[i];
      break;
    case FieldForm::FirstOctetFirst:
      for (std::uint8_t byte : bytes) value = (value << 8) | byte;
      break;
    case FieldForm::EachByte:
      value = bytes.front();
      break;
  }
  return value;
}

void Reset(BankParameters& record, BankVariant variant) {
  record.variant = variant;
  record.image.fill(0);
  for (const BankField& place : LayoutOf(variant)) Put(PlaceOf(record, place), place.form, place.initial);
}

}  // namespace

void ResetStandardParameters(BankParameters& standard) { Reset(standard, BankVariant::Standard); }

void ResetEsp32Parameters(BankParameters& esp32) { Reset(esp32, BankVariant::Esp32); }

void StoreField(BankParameters& record, Bank1Field field, std::uint32_t value) {
  for (const BankField& place : LayoutOf(record.variant)) {
    if (place.field == field) Put(PlaceOf(record, place), place.form, value);
  }
}

void StoreFieldBytes(BankParameters& record, Bank1Field field, std::span<const std::uint8_t> bytes) {
  for (const BankField& place : LayoutOf(record.variant)) {
    if (place.field != field) continue;
    std::span<std::uint8_t> target = PlaceOf(record, place);
    std::size_t count = std::min(bytes.size(), target.size());
    std::fill(std::copy_n(bytes.begin(), count, target.begin()), target.end(), std::uint8_t{0});
  }
}

std::uint32_t FieldValue(const BankParameters& record, Bank1Field field) {
  for (const BankField& place : LayoutOf(record.variant)) {
    if (place.field == field) return Get(std::span(record.image).subspan(place.offset, place.width), place.form);
  }
  return 0;
}

void SetTableRowCount(std::uint32_t rowCount, BankParameters& standard, BankParameters& esp32) {
  StoreField(standard, Bank1Field::TableRowCount, rowCount);
  StoreField(esp32, Bank1Field::TableRowCount, rowCount);
}

}  // namespace rudoridavu
