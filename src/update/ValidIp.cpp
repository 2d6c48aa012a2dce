#include "update/ValidIp.h"

#include "text/IpText.h"

namespace rudoridavu {

bool Valid_IP(std::string_view text, IpParts& parts) {
  IpOctetTexts read{};
  const bool valid = ReadDottedIpTrimmed(text, read);
  parts = {std::string(read[0]), std::string(read[1]), std::string(read[2]), std::string(read[3])};
  return valid;
}

std::string JoinIpParts(const IpParts& parts) {
  return parts.ip1 + "." + parts.ip2 + "." + parts.ip3 + "." + parts.ip4;
}

}  // namespace rudoridavu
