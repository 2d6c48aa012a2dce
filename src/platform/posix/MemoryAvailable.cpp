#include "platform/MemoryAvailable.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace rudoridavu {
namespace {

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// "MemAvailable" counts the caches the system gives back on demand, which the
// free page count leaves out: on a machine that has run a while, most memory is cache.
std::optional<std::size_t> SystemAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name;
  std::size_t kilobytes = 0;
  std::string unit;
  while (meminfo >> name >> kilobytes >> unit) {
    if (name == "MemAvailable:") return kilobytes * 1024;
  }
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  if (pages < 0) return std::nullopt;
  return static_cast<std::size_t>(pages) * PageSize();
}

// What an address-space limit leaves of the process's room; nullopt without a limit.
std::optional<std::size_t> LimitLeft() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  if (!(statm >> pages)) return std::nullopt;
  const std::size_t inUse = pages * PageSize();
  return limit.rlim_cur > inUse ? static_cast<std::size_t>(limit.rlim_cur) - inUse : 0;
}

}  // namespace

std::optional<std::size_t> MemoryAvailable() {
  const std::optional<std::size_t> system = SystemAvailable();
  const std::optional<std::size_t> limit = LimitLeft();
  if (system && limit) return std::min(*system, *limit);
  return system ? system : limit;
}

}  // namespace rudoridavu
