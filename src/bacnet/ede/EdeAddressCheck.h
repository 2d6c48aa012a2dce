#pragma once

#include <optional>
#include <string_view>

#include "i18n/CheckFault.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The import's OK check of the device address, taken as it stands: BACnet/IP
// needs an IPv4 address (slot 716), MS/TP a decimal 0..254 (slot 717), any
// other type nothing. nullopt when the address passes.
std::optional<CheckFault> CheckEdeDeviceAddress(std::string_view address, int App_BACnet_Type,
                                                const StringTable& texts);

}  // namespace rudoridavu
