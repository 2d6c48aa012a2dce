#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bacnet/EdePreview.h"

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

TEST(EdePreview, TheDeviceColumnIsEmptyWhenTheInstanceCannotBeRead) {
  std::vector<TBACnet_Var> objects(2);
  objects[0].device_obj_instance = 4001;
  const std::vector<EdePreviewRow> rows = Show_Data_in_Grid(objects);
  EXPECT_EQ(rows[0].Device, "4001");
  EXPECT_EQ(rows[1].Device, "");
}

}  // namespace
}  // namespace rudoridavu
