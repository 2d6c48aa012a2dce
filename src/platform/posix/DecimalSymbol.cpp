#include "platform/DecimalSymbol.h"

#include <langinfo.h>
#include <locale.h>

namespace rudoridavu {

// The user's number format is the LC_NUMERIC category of the environment
// (LC_ALL, LC_NUMERIC, LANG), read without touching the process locale.
std::optional<std::string> UserDecimalSymbol() {
  locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return std::nullopt;
  const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
  std::optional<std::string> symbol;
  if (radix != nullptr) symbol = std::string(radix);
  ::freelocale(user);
  return symbol;
}

}  // namespace rudoridavu
