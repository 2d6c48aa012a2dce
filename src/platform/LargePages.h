#pragma once

#include <cstddef>

namespace rudoridavu {

// Asks the system to back the untouched memory from begin on with large pages
// where it can: a large list filled once from one end to the other then costs
// a page fault per large page instead of one per small page. A hint only:
// nothing changes where the system does not take it.
void PreferLargePages(void* begin, std::size_t bytes);

}  // namespace rudoridavu
