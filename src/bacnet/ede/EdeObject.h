#pragma once

#include <cstdint>
#include <string_view>

#include "bacnet/ede/EdeMelcohitColumns.h"

namespace rudoridavu {

// One object read from an EDE file, with the user's import choices. Integer
// columns that do not convert hold -1; flags start false, texts empty. The
// texts view the text the object was read from, which the list holding the
// record keeps alive (EdeObjects): 100,000 records then cost no allocation and
// nothing to free.
struct TBACnet_Var {
  std::string_view keyname;
  std::int64_t device_obj_instance = -1;
  std::string_view object_name;
  std::int64_t object_type = -1;
  std::int64_t object_instance = -1;
  std::string_view description;
  std::string_view present_value_default;
  std::string_view min_present_value;
  std::string_view max_present_value;
  std::string_view hi_limit;
  std::string_view low_limit;
  std::string_view stete_text_reference;
  std::string_view unit_code;
  std::string_view vendor_specific_address;
  // The flags sit together, where they take one word between them.
  bool commandable = false;
  bool support_COV = false;

  bool import = false;
  bool read = false;
  bool write = false;
  bool Swap_Read = false;
  bool Swap_Write = false;

  EdeMelcohitLink melcohit;  // set only in a Melcohit file

  bool operator==(const TBACnet_Var&) const = default;
};

}  // namespace rudoridavu
