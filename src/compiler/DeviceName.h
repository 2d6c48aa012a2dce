#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rudoridavu {

inline constexpr std::size_t kDeviceNameFieldSize = 16;

// The device name field of bank 1 for a UTF-8 name: the low byte of the
// 16-bit code of each of the first 15 characters, then zeros, so the name
// always ends in at least one 0 byte.
std::array<std::uint8_t, kDeviceNameFieldSize> DeviceNameBytes(std::string_view name);

}  // namespace rudoridavu
