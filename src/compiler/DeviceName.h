#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comm/SettingRanges.h"

namespace rudoridavu {

// The longest name and the 0 byte that always ends it.
inline constexpr std::size_t kDeviceNameFieldSize = kLongestDeviceName + 1;

// The device name field of bank 1 for a UTF-8 name: the low byte of the
// 16-bit code of each of the first kLongestDeviceName characters, then zeros,
// so the name always ends in at least one 0 byte.
std::array<std::uint8_t, kDeviceNameFieldSize> DeviceNameBytes(std::string_view name);

}  // namespace rudoridavu
