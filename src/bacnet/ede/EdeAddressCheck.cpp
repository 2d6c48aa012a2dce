/*
 * Picks the check by the type passed in and turns a failed one into a fault that carries a slot
 * number and the text stored under it.
 */
#include "bacnet/ede/EdeAddressCheck.h"

#include "bacnet/AccessRows.h"
#include "text/IntegerText.h"
#include "text/IpText.h"

namespace rudoridavu {
namespace {

constexpr int kIpAddressSlot = 716;
constexpr int kSlaveIdSlot = 717;

bool IsIpAddress(std::string_view address) {
  IpBytes bytes{};
  return ReadIpAddressAsTyped(address, bytes);
}

bool IsSlaveId(std::string_view address) {
  // The fallback -1 lies below the range, so text that Integer64Or cannot read fails the same test
  // as a number out of range.
  const std::int64_t id = Integer64Or(address, -1);
  return id >= 0 && id <= kLastMstpStation;
}

std::optional<CheckFault> FaultUnless(bool passes, int slot, const StringTable& texts) {
  if (passes) return std::nullopt;
  return CheckFault{slot, texts[slot]};
}

}  // namespace

std::optional<CheckFault> CheckEdeDeviceAddress(std::string_view address, int App_BACnet_Type,
                                                const StringTable& texts) {
  switch (App_BACnet_Type) {
    case AppBACnetIP:
      return FaultUnless(IsIpAddress(address), kIpAddressSlot, texts);
    case AppBACnetMSTP:
      return FaultUnless(IsSlaveId(address), kSlaveIdSlot, texts);
    default:
      return std::nullopt;
  }
}

}  // namespace rudoridavu
