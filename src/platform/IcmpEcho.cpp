#include "platform/IcmpEcho.h"

namespace rudoridavu {

bool ReadDottedIpv4(const std::string& text, std::uint8_t (&octets)[4]) {
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != '.') return false;
      ++at;
    }
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    octets[part] = static_cast<std::uint8_t>(value);
  }
  return at == text.size();
}

}  // namespace rudoridavu
