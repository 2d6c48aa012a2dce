#include "bacnet/AccessHints.h"

#include <algorithm>
#include <iterator>

#include "bacnet/AccessCombinations.h"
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
    {23, 4},  // Accumulator
    {13, 4},  // Multi-State Input
    {14, 4},  // Multi-State Output
    {0, 4},   // Analog Input
    {1, 4},   // Analog Output
    {45, 4},  // Integer Value
    {48, 4},  // Positive Integer Value
    {3, 1},   // Binary Input
    {4, 1},   // Binary Output
    {46, 8},  // Large Analog Value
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
