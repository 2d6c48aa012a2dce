#pragma once

#include <string>

namespace rudoridavu {

// The first fault a check found: the slot of its message and the full text
// the user is shown (the slot's text with the values joined to it).
struct CheckFault {
  int slot = 0;
  std::string text;
};

}  // namespace rudoridavu
