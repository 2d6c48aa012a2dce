#pragma once

#include <string>
#include <utility>

namespace rudoridavu {

// The reason a step gives when memory runs out; short enough to need no allocation.
inline constexpr const char* kOutOfMemoryReason = "out of memory";

// Whether a step of the system succeeded and, when it did not, the text that
// says why, as the user is shown it.
struct Outcome {
  bool ok = true;
  std::string reason;

  static Outcome Success() { return {}; }
  static Outcome Failure(std::string reason) { return {false, std::move(reason)}; }
};

}  // namespace rudoridavu
