/*
 * Checks the allowed range of each communication setting against its default, and the refusal that
 * is built from such a range. SettingValueRefusal gives nullopt for an accepted value and
 * otherwise a sentence with the element and both bounds filled in.
 */
#include <gtest/gtest.h>

#include "comm/SettingRanges.h"

namespace rudoridavu {
namespace {

TEST(SettingRanges, EverySettingButTheNamesHasARangeHoldingItsDefault) {
  for (int i = 0; i < kCommSettingCount; ++i) {
    const auto setting = static_cast<CommSetting>(i);
    const CommSettingInfo& info = CommSettings()[setting];
    const std::optional<SettingRange> range = AllowedRange(setting);
    // Names are free text without a range. The loop must leave here, because std::stoll further
    // down throws on a default such as "devicename1".
    if (setting == BACnet_Master_IP_Device_Name || setting == BACnet_Master_Ser_Device_Name) {
      EXPECT_FALSE(range) << info.element;
      continue;
    }
    ASSERT_TRUE(range) << info.element;
    const std::int64_t defaultValue = std::stoll(info.defaultValue);
    EXPECT_LE(range->lowest, defaultValue) << info.element;
    EXPECT_GE(range->highest, defaultValue) << info.element;
    if (info.form == ValueForm::Switch) {
      EXPECT_EQ(range->highest, 1) << info.element;
    }
  }
}

TEST(SettingRanges, TheRefusalNamesTheElementAndTheRangeInTheLanguageInEffect) {
  StringTable texts;
  texts.LoadDefaultTexts();
  EXPECT_EQ(SettingValueRefusal(BACnet_Master_Ser_Max_Master, "1", texts), std::nullopt);
  EXPECT_EQ(SettingValueRefusal(BACnet_Master_Ser_Max_Master, "128", texts),
            "Error!! BACnet_Master_Ser_Max_Master must be a whole number between 1 and 127");
  EXPECT_EQ(SettingValueRefusal(BACnet_Master_IP_Device_Name, "Any Text", texts), std::nullopt);
  // The three marks take the element, the lowest and the highest value. The value " 502" is
  // refused for its leading blank, although the number itself lies in the range.
  texts.Set(Msg::SettingOutOfRange, "%1: %2..%3");
  EXPECT_EQ(SettingValueRefusal(BACnet_Master_Port, " 502", texts), "BACnet_Master_Port: 0..65535");
}

}  // namespace
}  // namespace rudoridavu
