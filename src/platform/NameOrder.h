#pragma once

#include <locale>
#include <optional>
#include <string>

namespace rudoridavu {

// Orders names alphabetically for the user, without regard to case: by the
// collation of the user's environment (LC_ALL, LC_COLLATE, LANG). Where that
// collation only compares character codes (C, POSIX, C.UTF-8) or names a
// locale that is not installed, the folded order stands in, so "Česky" still
// sorts among the C's and "Éire" among the E's.
class NameOrder {
 public:
  NameOrder();  // the user's environment
  explicit NameOrder(const std::locale& collation);

  bool operator()(const std::string& a, const std::string& b) const;

 private:
  std::optional<std::locale> collation_;  // none: the folded order
};

}  // namespace rudoridavu
