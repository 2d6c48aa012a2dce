#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rudoridavu {

using IpBytes = std::array<std::uint8_t, 4>;

// Reads a dotted IPv4 address part by part, without trimming. Returns true
// when the text is NOT a valid address (empty, or any part not 0..255). Good
// parts are stored even then, a bad part stores 0; an empty text stores nothing.
bool ParseIpAddress(std::string_view text, IpBytes& bytes);

// Reads "a.b.c.d:port", blanks around every part allowed. Returns true when
// the text IS a valid endpoint; all outputs are 0 otherwise.
bool ParseIpEndpoint(std::string_view text, IpBytes& bytes, std::uint16_t& port);

}  // namespace rudoridavu
