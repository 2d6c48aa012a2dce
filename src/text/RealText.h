#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rudoridavu {

// The decimal separator a typed factor is read with: the user's decimal
// symbol when it is "," or ".", else ",".
char ListDecimalSeparator();

// The rule above for a symbol as the system reports it (nullopt: none reported).
char DecimalSeparatorFrom(const std::optional<std::string>& userSymbol);

// Reads a real number typed with either separator: both "," and "." are
// taken as the decimal point, whatever the process locale. Leading and
// trailing blanks, a sign and an exponent are allowed. True with the value
// as a 32-bit real; false with 1.0 when the text is not a number that fits.
bool ParseRealText(std::string_view text, char separator, float& value);

}  // namespace rudoridavu
