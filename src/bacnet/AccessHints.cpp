#include "bacnet/AccessHints.h"

#include <algorithm>
#include <iterator>

#include "bacnet/AccessCombinations.h"
#include "bacnet/BACnetNames.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// The object types whose Present Value size the hint names; the others
// (the values, the life safety objects, bit strings) show none.
constexpr int kTypesWithSizeHint[] = {
    kAccumulator,  kMultiStateInput,      kMultiStateOutput, kAnalogInput,  kAnalogOutput,
    kIntegerValue, kPositiveIntegerValue, kBinaryInput,      kBinaryOutput, kLargeAnalogValue,
};

}  // namespace

std::string PropertyBytesHint(std::string_view objectType, std::string_view property) {
  if (IsBlank(objectType) || IsBlank(property)) return {};
  const std::optional<int> type = Check_Object_Type(objectType, AccessTable::Read);
  if (!type) return {};
  const std::optional<AccessProperty> accepted = Check_Property(property, AccessTable::Read, *type);
  if (!accepted || accepted->proprietary) return {};
  if (accepted->bytes) return std::to_string(*accepted->bytes);
  if (accepted->code != kPresentValue) return {};
  if (std::ranges::find(kTypesWithSizeHint, *type) == std::end(kTypesWithSizeHint)) return {};
  return std::to_string(Get_NumByte_EDE(*type));
}

}  // namespace rudoridavu
