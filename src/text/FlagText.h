#pragma once

#include <string_view>

#include "text/TextTrim.h"

namespace rudoridavu {

// The Y/N flag readers. Each file and check reads its flags by one of these
// on purpose; which one is part of that file's rule.
//
//   reader                     "Y"  "y"  " Y"  "Y\t"  "N"  "n"  " n"  "YES"
//   IsYIgnoringBlanksAndCase    x    x    x     x
//   IsYIgnoringSpacesAndCase    x    x    x
//   IsYIgnoringCase             x    x
//   IsExactlyY                  x
//   IsNIgnoringBlanksAndCase                          x    x    x

// "Y" or "y", blanks around it dropped.
inline bool IsYIgnoringBlanksAndCase(std::string_view text) {
  const std::string_view flag = TrimBlanks(text);
  return flag == "Y" || flag == "y";
}

// "Y" or "y", spaces around it dropped.
inline bool IsYIgnoringSpacesAndCase(std::string_view text) {
  const std::string_view flag = TrimSpaces(text);
  return flag == "Y" || flag == "y";
}

// "Y" or "y" and nothing else: " Y" is not set.
inline bool IsYIgnoringCase(std::string_view text) { return text == "Y" || text == "y"; }

// "Y" and nothing else.
inline bool IsExactlyY(std::string_view text) { return text == "Y"; }

// "N" or "n", blanks around it dropped.
inline bool IsNIgnoringBlanksAndCase(std::string_view text) {
  const std::string_view flag = TrimBlanks(text);
  return flag == "N" || flag == "n";
}

}  // namespace rudoridavu
