#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "i18n/StringTable.h"

namespace rudoridavu::fuzz {

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The texts the checks build their messages from, loaded once per run.
inline const StringTable& DefaultTexts() {
  static const StringTable texts = [] {
    StringTable table;
    table.LoadDefaultTexts();
    return table;
  }();
  return texts;
}

// A promise of the reader that the input broke: stops the run so that the
// fuzzer keeps the input as a crash.
inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace rudoridavu::fuzz
