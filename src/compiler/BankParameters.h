#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "compiler/BankLayout.h"

namespace rudoridavu {

enum class BankVariant { Standard, Esp32 };

// One bank 1 layout being compiled: the image as it will be written, its
// checksum bytes still 0.
struct BankParameters {
  BankVariant variant = BankVariant::Standard;
  std::array<std::uint8_t, kBank1Size> image{};
};

void ResetStandardParameters(BankParameters& standard);
void ResetEsp32Parameters(BankParameters& esp32);

// Writes value into every place the record's layout gives the field, keeping
// the low bits that fit; a field the layout lacks is left out.
void StoreField(BankParameters& record, Bank1Field field, std::uint32_t value);

// Copies bytes into every place of the field, cut to its width; the rest of the field becomes 0.
void StoreFieldBytes(BankParameters& record, Bank1Field field, std::span<const std::uint8_t> bytes);

// The field's value at its first place; 0 when the layout lacks the field.
std::uint32_t FieldValue(const BankParameters& record, Bank1Field field);

void SetTableRowCount(std::uint32_t rowCount, BankParameters& standard, BankParameters& esp32);

}  // namespace rudoridavu
