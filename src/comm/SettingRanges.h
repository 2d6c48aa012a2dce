#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "comm/CommunicationParameters.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The whole numbers a setting may be given: a list setting its list positions,
// a switch 0 and 1, a number what its field in the converter holds.
struct SettingRange {
  std::int64_t lowest;
  std::int64_t highest;
};

// The ranges the communication check holds the numbers to as well.
inline constexpr SettingRange kOctetRange{0, 255};
inline constexpr SettingRange kPortRange{0, 65535};
inline constexpr SettingRange kDeviceInstanceRange{0, 4194303};
inline constexpr std::int64_t kLongestIAmPeriod = 3600;
inline constexpr SettingRange kMstpMacAddressRange{0, 127};
inline constexpr SettingRange kMstpMaxMasterRange{1, 127};
inline constexpr SettingRange kMstpMaxInfoFramesRange{1, 100};
// The converter's own port, which the update tool reaches it on: bank 1
// holds it, the update job names it, and the Modbus TCP port must be another.
inline constexpr std::int64_t kApplicationPort = 10000;
inline constexpr std::string_view kApplicationPortText = "10000";
constexpr std::int64_t DecimalDigitsValue(std::string_view digits) {
  std::int64_t value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return value;
}
static_assert(DecimalDigitsValue(kApplicationPortText) == kApplicationPort);
// The most characters (16-bit codes, as the window counts them) a device name takes.
inline constexpr std::size_t kLongestDeviceName = 15;

// nullopt for the device names, which take text.
std::optional<SettingRange> AllowedRange(CommSetting setting);

// The refusal of a value the setting cannot be given (not a whole number, or
// outside its range; a device name longer than kLongestDeviceName), naming
// the element and the range or length; nullopt when it can.
std::optional<std::string> SettingValueRefusal(CommSetting setting, std::string_view value, const StringTable& texts);

}  // namespace rudoridavu
