#pragma once

namespace rudoridavu::test {

// The address sanitizer holds terabytes of address space for its shadow, so a
// test that limits the address space cannot run under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace rudoridavu::test
