#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "compiler/BankParameters.h"

namespace rudoridavu {

// The sum of the bytes before the checksum field, each as an unsigned 8-bit value.
std::uint32_t BankChecksum(std::span<const std::uint8_t, kBank1Size> image);

// Write the 2048-byte image with its checksum at the start of out. Return
// 2048, or 0 with out untouched when out is shorter than that.
std::size_t BuildStandardBank1(const BankParameters& standard, std::span<std::uint8_t> out);
std::size_t BuildEsp32Bank1(const BankParameters& esp32, std::span<std::uint8_t> out);

}  // namespace rudoridavu
