#pragma once

#include <future>
#include <new>
#include <system_error>

#include "platform/Processors.h"

namespace rudoridavu {

// Runs first here and, at the same time, second on a thread of its own, then
// waits for both. Without a second processor, or when no thread (or no memory
// for one) is to be had, second runs after first. An exception of either comes out here, first's
// before second's; second has finished by then either way.
template <typename First, typename Second>
void RunTwoAtOnce(First&& first, Second&& second) {
  if (ProcessorsToRunOn() < 2) {
    first();
    second();
    return;
  }
  std::future<void> other;
  try {
    other = std::async(std::launch::async, [&second] { second(); });
  } catch (const std::system_error&) {
    first();
    second();
    return;
  } catch (const std::bad_alloc&) {
    first();
    second();
    return;
  }
  first();  // when it throws, other's destructor waits for second
  other.get();
}

}  // namespace rudoridavu
