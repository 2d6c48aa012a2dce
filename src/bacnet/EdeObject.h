#pragma once

#include <cstdint>
#include <string>

namespace rudoridavu {

// One object read from an EDE file, with the user's import choices. Integer
// columns that do not convert hold -1; flags start false, texts empty.
struct TBACnet_Var {
  std::string keyname;
  std::int64_t device_obj_instance = -1;
  std::string object_name;
  std::int64_t object_type = -1;
  std::int64_t object_instance = -1;
  std::string description;
  std::string present_value_default;
  std::string min_present_value;
  std::string max_present_value;
  bool commandable = false;
  bool support_COV = false;
  std::string hi_limit;
  std::string low_limit;
  std::string stete_text_reference;
  std::string unit_code;
  std::string vendor_specific_address;

  bool import = false;
  bool read = false;
  bool write = false;
  bool Swap_Read = false;
  bool Swap_Write = false;

  // Set only by the extra columns of a Melcohit file.
  std::string PositionRead;
  std::string StartBitRead;
  std::string PositionWrite;
  std::string StartBitWrite;
  bool OnChange = false;
  bool OnCMD = false;
  bool OnTimer = false;
  std::string PollTimeRead;
  std::string PollTimeWrite;
  std::string Priority;
  std::string IP_Address;

  bool operator==(const TBACnet_Var&) const = default;
};

}  // namespace rudoridavu
