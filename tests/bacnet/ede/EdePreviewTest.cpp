/*
 * Checks how Show_Data_in_Grid words the Unit and Device cells of the EDE preview. Each case fills
 * one field of a fresh TBACnet_Var, passes it as a pointer with a count of one, and reads the
 * single row that comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bacnet/ede/EdePreview.h"

namespace rudoridavu {
namespace {

TEST(EdePreview, AStandardUnitCodeShowsItsNameBesideIt) {
  struct Case {
    const char* unitCode;
    const char* shown;
  };
  const Case cases[] = {
      {"62", "62 (degrees-Celsius)"},
      {"98", "98 (percent)"},
      {"95", "95 (no-units)"},
      {"48", "48 (kilowatts)"},
      {"254", "254 (million-standard-cubic-feet-per-minute)"},
      {"47809", "47809 (million-standard-cubic-feet-per-day)"},
      {"900", "900"},  // a maker's own unit: the code alone
      {"-1", "-1"},
      {"", ""},
      {"deg C", "deg C"},
  };
  for (const Case& c : cases) {
    TBACnet_Var object;
    object.unit_code = c.unitCode;
    EXPECT_EQ(Show_Data_in_Grid({&object, 1}).front().Unit, c.shown) << c.unitCode;
  }
}

TEST(EdePreview, TheDeviceColumnIsEmptyWhenTheInstanceIsNoDevice) {
  // 4194302 is the highest instance shown. The BACnet wildcard 4194303 and negative numbers leave
  // the cell empty, while 0 is a device like the others.
  const std::pair<std::int64_t, const char*> cases[] = {{4001, "4001"}, {0, "0"}, {4194302, "4194302"},
                                                        {-1, ""},       {-7, ""}, {4194303, ""}};
  for (const auto& [instance, shown] : cases) {
    TBACnet_Var object;
    object.device_obj_instance = instance;
    EXPECT_EQ(Show_Data_in_Grid({&object, 1}).front().Device, shown) << instance;
  }
}

}  // namespace
}  // namespace rudoridavu
