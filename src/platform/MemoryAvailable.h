#pragma once

#include <cstddef>
#include <optional>

namespace rudoridavu {

// The bytes this process can still take before the system refuses them: the
// memory the system has available (free, or given back by its caches on
// demand), or less when the process runs under an address-space limit.
// nullopt when the system does not say.
std::optional<std::size_t> MemoryAvailable();

}  // namespace rudoridavu
