#pragma once

#include <string_view>

namespace rudoridavu {

// The locale code of a shipped language ("Deutsch" -> "de"), named as its
// file is, letters in any case; empty for English and for a language the
// program does not know. Qt's own texts (the standard dialogs' buttons)
// follow this code.
std::string_view LocaleCodeOf(std::string_view languageName);

}  // namespace rudoridavu
