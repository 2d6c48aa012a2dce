#include "platform/NameOrder.h"

#include <stdexcept>

#include "platform/FoldedOrder.h"

namespace rudoridavu {
namespace {

const std::collate<char>& CollateOf(const std::locale& locale) { return std::use_facet<std::collate<char>>(locale); }

int Compare(const std::collate<char>& collate, const std::string& a, const std::string& b) {
  return collate.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

// Every language's collation puts "a" before "B"; one that puts it after compares character codes.
bool ComparesCharacterCodes(const std::locale& locale) { return Compare(CollateOf(locale), "a", "B") > 0; }

std::optional<std::locale> LanguageCollation(const std::locale& locale) {
  if (ComparesCharacterCodes(locale)) return std::nullopt;
  return locale;
}

std::optional<std::locale> UserCollation() {
  try {
    return LanguageCollation(std::locale(""));
  } catch (const std::runtime_error&) {
    return std::nullopt;  // the environment names a locale this system lacks
  }
}

}  // namespace

NameOrder::NameOrder() : collation_(UserCollation()) {}

NameOrder::NameOrder(const std::locale& collation) : collation_(LanguageCollation(collation)) {}

bool NameOrder::operator()(const std::string& a, const std::string& b) const {
  if (!collation_) return FoldedLess(a, b);
  const int order = Compare(CollateOf(*collation_), a, b);
  // Names the collation counts as equal keep one fixed order whatever the folder listed first.
  return order != 0 ? order < 0 : a < b;
}

}  // namespace rudoridavu
