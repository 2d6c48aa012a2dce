#pragma once

#include <string>
#include <string_view>

namespace rudoridavu {

// The four octet texts of a dotted address, as they go into E_IP1..E_IP4.
struct IpParts {
  std::string ip1, ip2, ip3, ip4;
};

// Splits a dotted IPv4 text at its first three dots, each part and the text
// trimmed of blanks; the last part keeps any further dots. True only when all
// four parts read as decimal integers 0..255; parts is filled either way.
bool Valid_IP(std::string_view text, IpParts& parts);

// The four address texts joined with ".", as typed.
std::string JoinIpParts(const IpParts& parts);

}  // namespace rudoridavu
