#pragma once

#include <optional>
#include <string>

namespace rudoridavu {

// The decimal symbol of the user's number format, as the system reports it;
// nullopt when the system has none to report.
std::optional<std::string> UserDecimalSymbol();

}  // namespace rudoridavu
