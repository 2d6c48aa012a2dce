#include "bacnet/ede/EdeObjectRules.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "bacnet/BACnetNames.h"
#include "text/FlagText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// The types whose present value can be written when the file leaves it open.
constexpr BACnetObjectType kCommandableTypes[] = {
    kAnalogOutput, kAnalogValue,  kBinaryOutput,     kBinaryValue,          kMultiStateOutput, kMultiStateValue,
    kAccessDoor,   kIntegerValue, kLargeAnalogValue, kPositiveIntegerValue, kLightingOutput,
};

}  // namespace

// The import lists what the tables can hold: the object types with a display name.
bool IsListedEdeObjectType(std::int64_t objectType) {
  // Marked once by code: the codes are few and small, and a large file asks for every object.
  static const std::vector<bool> listed = [] {
    std::vector<bool> marks;
    for (const ObjectTypeName& type : ObjectTypeNames()) {
      const auto code = static_cast<std::size_t>(type.code);
      if (marks.size() <= code) marks.resize(code + 1);
      marks[code] = true;
    }
    return marks;
  }();
  return objectType >= 0 && static_cast<std::uint64_t>(objectType) < listed.size() &&
         listed[static_cast<std::size_t>(objectType)];
}

bool IsCommandable(std::string_view settable, std::int64_t objectType) {
  if (!IsBlank(settable)) return IsYIgnoringBlanksAndCase(settable);
  return std::ranges::find(kCommandableTypes, objectType) != std::end(kCommandableTypes);
}

void SetInitialSelection(TBACnet_Var& object) {
  object.import = true;
  object.read = true;
  object.write = object.commandable;
  object.Swap_Read = false;
  object.Swap_Write = false;
}

}  // namespace rudoridavu
