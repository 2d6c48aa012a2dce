#include "bacnet/AccessHints.h"

#include <algorithm>
#include <iterator>

#include "bacnet/AccessCombinations.h"
#include "bacnet/BACnetNames.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

struct PresentValueSize {
  int objectType;
  int bytes;
};

// The object types whose Present Value size the hint names; the others
// (the values, the life safety objects, bit strings) show none.
constexpr PresentValueSize kPresentValueSizes[] = {
    {kAccumulator, 4},  {kMultiStateInput, 4},      {kMultiStateOutput, 4}, {kAnalogInput, 4},  {kAnalogOutput, 4},
    {kIntegerValue, 4}, {kPositiveIntegerValue, 4}, {kBinaryInput, 1},      {kBinaryOutput, 1}, {kLargeAnalogValue, 8},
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
  const auto size = std::ranges::find(kPresentValueSizes, *type, &PresentValueSize::objectType);
  return size != std::end(kPresentValueSizes) ? std::to_string(size->bytes) : std::string();
}

}  // namespace rudoridavu
