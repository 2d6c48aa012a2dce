#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rudoridavu {

// The user's decimal separator: their decimal symbol when it is "," or ".",
// else ",". A typed factor reads the same under either (ParseRealText).
char ListDecimalSeparator();

// The rule above for a symbol as the system reports it (nullopt: none reported).
char DecimalSeparatorFrom(const std::optional<std::string>& userSymbol);

// Reads a real number typed with either separator: both "," and "." are
// taken as the decimal point, whatever the process locale. Leading and
// trailing spaces (not other blanks), a sign and an exponent are allowed. True with the value
// as a 32-bit real; false with 1.0 when the text is not a number that fits.
bool ParseRealText(std::string_view text, float& value);

}  // namespace rudoridavu
