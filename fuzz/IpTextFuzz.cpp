// The IPv4 readers: the table checks' address and endpoint readers, the plain
// form a socket address is made from, and the update window's address check.
#include "FuzzInput.h"
#include "text/IpText.h"
#include "update/ValidIp.h"

using namespace rudoridavu;

namespace {

std::string Dotted(const IpBytes& bytes) {
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
         std::to_string(bytes[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::BytesOf(data, size);

  IpBytes address{};
  if (ReadIpAddressAsTyped(text, address)) {
    IpBytes again{};
    fuzz::Require(ReadIpAddressAsTyped(Dotted(address), again) && again == address,
                  "a read address reads back the same");
  }

  IpBytes plain{};
  if (ReadPlainDottedIp(text, plain)) {
    IpBytes again{};
    fuzz::Require(ReadIpAddressAsTyped(text, again) && again == plain, "a plain address reads the same as typed");
  }

  IpBytes endpoint{};
  std::uint16_t port = 0;
  if (!ReadIpEndpoint(text, endpoint, port)) {
    fuzz::Require(endpoint == IpBytes{} && port == 0, "a refused endpoint leaves zeros");
  }

  IpParts parts;
  if (Valid_IP(text, parts)) {
    IpParts again;
    fuzz::Require(Valid_IP(JoinIpParts(parts), again), "a valid address stays valid joined again");
  }
  return 0;
}
