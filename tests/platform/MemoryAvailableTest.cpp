#include "platform/MemoryAvailable.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/Sanitizers.h"

namespace rudoridavu {
namespace {

constexpr std::size_t kRoom = std::size_t{300} << 20;

TEST(MemoryAvailable, TheSystemTellsSomeMemory) {
  const std::optional<std::size_t> available = MemoryAvailable();
  ASSERT_TRUE(available.has_value());
  EXPECT_GT(*available, std::size_t{0});
}

// Exit code 0 when, under an address-space limit of kRoom more than the
// process uses, the memory available is some but no more than kRoom.
int AvailableUnderALimit() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const rlimit limit{pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + kRoom, RLIM_INFINITY};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) return 2;
  const std::optional<std::size_t> available = MemoryAvailable();
  return available && *available > 0 && *available <= kRoom ? 0 : 1;
}

TEST(MemoryAvailable, AnAddressSpaceLimitBoundsIt) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "no address-space limit can be set under the address sanitizer";
  EXPECT_EXIT(std::_Exit(AvailableUnderALimit()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rudoridavu
