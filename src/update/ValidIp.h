#pragma once

#include <string>
#include <string_view>

namespace rudoridavu {

// The four octet texts of a dotted address, as they go into E_IP1..E_IP4.
struct IpParts {
  std::string ip1, ip2, ip3, ip4;
};

// The update window's address rule, ReadDottedIpTrimmed: true only when all
// four parts read as octets; parts is filled whenever the text has three dots,
// else left empty.
bool Valid_IP(std::string_view text, IpParts& parts);

// The four address texts joined with ".", as typed.
std::string JoinIpParts(const IpParts& parts);

}  // namespace rudoridavu
