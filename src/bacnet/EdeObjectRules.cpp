#include "bacnet/EdeObjectRules.h"

#include <algorithm>
#include <iterator>

#include "text/FlagText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::int64_t kListedTypes[] = {
    0,   // analog-input
    1,   // analog-output
    2,   // analog-value
    3,   // binary-input
    4,   // binary-output
    5,   // binary-value
    13,  // multi-state-input
    14,  // multi-state-output
    19,  // multi-state-value
    21,  // life-safety-point
    22,  // life-safety-zone
    23,  // accumulator
    39,  // bitstring-value
    45,  // integer-value
    46,  // large-analog-value
    48,  // positive-integer-value
};

// The types whose present value can be written when the file leaves it open.
constexpr std::int64_t kCommandableTypes[] = {
    1,   // analog-output
    2,   // analog-value
    4,   // binary-output
    5,   // binary-value
    14,  // multi-state-output
    19,  // multi-state-value
    30,  // access-door
    45,  // integer-value
    46,  // large-analog-value
    48,  // positive-integer-value
    54,  // lighting-output
};

template <std::size_t N>
bool Holds(const std::int64_t (&types)[N], std::int64_t type) {
  return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

}  // namespace

bool IsListedEdeObjectType(std::int64_t objectType) { return Holds(kListedTypes, objectType); }

bool IsCommandable(std::string_view settable, std::int64_t objectType) {
  if (!IsBlank(settable)) return IsYIgnoringBlanksAndCase(settable);
  return Holds(kCommandableTypes, objectType);
}

void SetInitialSelection(TBACnet_Var& object) {
  object.import = true;
  object.read = true;
  object.write = object.commandable;
  object.Swap_Read = false;
  object.Swap_Write = false;
}

}  // namespace rudoridavu
