#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rudoridavu {

void PreferLargePages(void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only whole large pages inside the range: the advice covers whole pages,
  // and its neighbours belong to other allocations.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = (reinterpret_cast<std::uintptr_t>(begin) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kLargePage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)begin;
  (void)bytes;
#endif
}

}  // namespace rudoridavu
