#include "update/ValidIp.h"

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// A part that is not a decimal integer reads as a value no octet can have.
constexpr std::int32_t kNotANumber = 1000;

bool IsOctet(std::string_view part) {
  const std::int32_t value = IntegerOr(part, kNotANumber);
  return value >= 0 && value <= 255;
}

}  // namespace

bool Valid_IP(std::string_view text, IpParts& parts) {
  parts = IpParts{};
  std::string_view rest = TrimBlanks(text);
  for (std::string* part : {&parts.ip1, &parts.ip2, &parts.ip3}) {
    std::optional<std::string_view> before = CutAt(rest, '.');
    if (!before) return false;
    *part = std::string(TrimBlanks(*before));
    rest = TrimBlanks(rest);
  }
  parts.ip4 = std::string(rest);
  return IsOctet(parts.ip1) && IsOctet(parts.ip2) && IsOctet(parts.ip3) && IsOctet(parts.ip4);
}

std::string JoinIpParts(const IpParts& parts) { return parts.ip1 + "." + parts.ip2 + "." + parts.ip3 + "." + parts.ip4; }

}  // namespace rudoridavu
