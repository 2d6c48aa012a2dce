#include "i18n/LanguageCodes.h"

#include <array>

#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

struct LanguageCode {
  std::string_view name;
  std::string_view code;
};

constexpr std::array<LanguageCode, 5> kLanguageCodes{{
    {"English", ""},
    {"Italiano", "it"},
    {"Deutsch", "de"},
    {"Fran\xC3\xA7"
     "ais",
     "fr"},
    {"Espa\xC3\xB1"
     "ol",
     "es"},
}};

}  // namespace

std::string_view LocaleCodeOf(std::string_view languageName) {
  const std::string wanted = AsciiUpper(languageName);
  for (const LanguageCode& language : kLanguageCodes) {
    if (AsciiUpper(language.name) == wanted) return language.code;
  }
  return {};
}

}  // namespace rudoridavu
