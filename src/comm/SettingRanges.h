#pragma once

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

// nullopt for the device names, which take text.
std::optional<SettingRange> AllowedRange(CommSetting setting);

// The refusal of a value the setting cannot be given (not a whole number, or
// outside its range), naming the element and the range; nullopt when it can.
std::optional<std::string> SettingValueRefusal(CommSetting setting, std::string_view value, const StringTable& texts);

}  // namespace rudoridavu
