/*
 * Checks which device addresses CheckEdeDeviceAddress accepts for BACnet/IP, MS/TP and other
 * types, and which message it gives for the rest. One test body runs over the table of cases at
 * the end: slot 0 expects no fault, another slot expects a fault with that number and the text
 * stored under it.
 */
#include <gtest/gtest.h>

#include <string>

#include "bacnet/AccessRows.h"
#include "bacnet/ede/EdeAddressCheck.h"

namespace rudoridavu {
namespace {

struct AddressCase {
  // Ends up in the test's name, so it must be unique and free of blanks and punctuation.
  const char* name;
  int appBACnetType;
  const char* address;
  int slot;  // 0: accepted
};

class EdeAddressCheck : public testing::TestWithParam<AddressCase> {
 protected:
  EdeAddressCheck() { texts.LoadDefaultTexts(); }
  StringTable texts;
};

TEST_P(EdeAddressCheck, RefusesWithTheTypesMessage) {
  const AddressCase& c = GetParam();
  const std::optional<CheckFault> fault = CheckEdeDeviceAddress(c.address, c.appBACnetType, texts);
  if (c.slot == 0) {
    EXPECT_FALSE(fault) << fault->text;
    return;
  }
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->slot, c.slot);
  EXPECT_EQ(fault->text, texts[c.slot]);
}

// The slave id limit is tried from both sides: 254 passes, 255 does not. The 20-digit number does
// not fit in 64 bits and must be refused, not wrapped into range. For other types even an empty
// address passes.
INSTANTIATE_TEST_SUITE_P(
    EdeAddressCheck, EdeAddressCheck,
    testing::Values(
        AddressCase{"IpAddress", AppBACnetIP, "192.168.2.205", 0}, AddressCase{"IpZeros", AppBACnetIP, "0.0.0.0", 0},
        AddressCase{"IpThreeParts", AppBACnetIP, "192.168.0", 716},
        AddressCase{"IpFiveParts", AppBACnetIP, "1.2.3.4.5", 716},
        AddressCase{"IpPart256", AppBACnetIP, "1.2.3.256", 716},
        AddressCase{"IpLeadingBlank", AppBACnetIP, " 1.2.3.4", 716}, AddressCase{"IpEmpty", AppBACnetIP, "", 716},
        AddressCase{"IpSlaveId", AppBACnetIP, "12", 716}, AddressCase{"SlaveId0", AppBACnetMSTP, "0", 0},
        AddressCase{"SlaveId254", AppBACnetMSTP, "254", 0}, AddressCase{"SlaveId255", AppBACnetMSTP, "255", 717},
        AddressCase{"SlaveIdNegative", AppBACnetMSTP, "-1", 717}, AddressCase{"SlaveIdBlank", AppBACnetMSTP, " 5", 717},
        AddressCase{"SlaveIdEmpty", AppBACnetMSTP, "", 717},
        AddressCase{"SlaveIdHuge", AppBACnetMSTP, "99999999999999999999", 717},
        AddressCase{"SlaveIdIpAddress", AppBACnetMSTP, "192.168.2.205", 717},
        AddressCase{"OtherTypeAnything", 2, "anything", 0}, AddressCase{"OtherTypeEmpty", -1, "", 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
