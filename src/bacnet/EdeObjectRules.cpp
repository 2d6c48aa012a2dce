#include "bacnet/EdeObjectRules.h"

#include <algorithm>
#include <iterator>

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
  const std::span<const ObjectTypeName> named = ObjectTypeNames();
  return std::ranges::find(named, objectType, &ObjectTypeName::code) != named.end();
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
