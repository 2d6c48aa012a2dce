#pragma once

#include <cstddef>

namespace rudoridavu {

// How many processors this program may run on at once: those it is allowed
// to run on, not merely those the machine has (a program bound to one
// processor gains nothing from a second thread). At least 1.
std::size_t ProcessorsToRunOn();

}  // namespace rudoridavu
