#pragma once

#include <cstdint>
#include <string_view>

#include "bacnet/ede/EdeObject.h"

namespace rudoridavu {

// True for the BACnet object types the import lists; false for any other
// number, the -1 of a type column that is no number included.
bool IsListedEdeObjectType(std::int64_t objectType);

// The settable column decides when it holds anything ("Y" in any case gives
// true, every other text false); a blank one leaves it to the object type.
bool IsCommandable(std::string_view settable, std::int64_t objectType);

// The choice a listed object starts with: imported and read, written when it
// is commandable, no byte swap.
void SetInitialSelection(TBACnet_Var& object);

}  // namespace rudoridavu
