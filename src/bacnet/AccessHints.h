#pragma once

#include <string>
#include <string_view>

namespace rudoridavu {

// The hint of a read row's Property cell: the bytes the property takes in the
// data image, in decimal. Empty when either text is blank, the object type or
// the property is not one the read table takes, the property is proprietary,
// or Present Value of an object type whose size the hint does not name.
std::string PropertyBytesHint(std::string_view objectType, std::string_view property);

}  // namespace rudoridavu
