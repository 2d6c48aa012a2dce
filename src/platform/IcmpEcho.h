#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace rudoridavu {

// The largest echo packet we send or take in.
inline constexpr std::size_t kEchoPacketLimit = 1024;
inline constexpr std::size_t kIcmpHeaderSize = 8;

// The outcome of sending one echo request: empty when it left, else the reason
// (an address that cannot be resolved, a socket that cannot be opened, a send
// the system refused).
struct EchoSend {
  std::string error;

  bool Ok() const { return error.empty(); }
};

// ICMP echo (IPv4) in two steps, so that the caller decides how long it waits
// and what it does meanwhile; tests answer in place of a network.
class EchoClient {
 public:
  virtual ~EchoClient() = default;

  // Sends one echo request to a dotted IPv4 address ("192.168.2.205"), carrying
  // the address text as its data. Names are not looked up: any other text is
  // an address that cannot be resolved. Never throws.
  virtual EchoSend Send(const std::string& address) = 0;

  // The size of the reply to the last request sent, once it has come; 0 while
  // none has. Never waits; packets that are not that reply are dropped.
  virtual std::size_t Received() = 0;
};

// Makes an address text into the four octets an echo request goes to; false
// when the text is no address. The system's rule for it is a text rule, which
// lives above this folder (ReadPlainDottedIp), so the caller hands it in.
using DottedAddressReader = bool (*)(std::string_view text, std::array<std::uint8_t, 4>& octets);

// The Internet checksum of bytes: the one's complement of their one's
// complement sum as 16-bit words, high byte first. Over a whole ICMP message,
// checksum field included, it is 0 when the message arrived as it was sent.
std::uint16_t InternetChecksum(std::span<const unsigned char> bytes);

// What the reply to the last echo request must carry.
struct AwaitedReply {
  // A raw socket hands over the IP header and every ICMP packet of the host,
  // with the ICMP checksum unchecked; a datagram socket the ICMP message of
  // replies to the identifier the system chose for it, checksum checked.
  bool rawSocket = false;
  std::uint16_t identifier = 0;  // looked at on a raw socket only
  std::uint16_t sequence = 0;
  std::string_view data;
};

// The ICMP size of packet when it is the awaited reply, else 0.
std::size_t EchoReplySize(std::span<const unsigned char> packet, const AwaitedReply& awaited);

// The system's echo client: an unprivileged ICMP datagram socket where the
// system allows one (net.ipv4.ping_group_range), a raw ICMP socket otherwise
// (CAP_NET_RAW); when neither may be opened, Send says so. Addresses are read
// with readAddress.
std::unique_ptr<EchoClient> MakeSystemEchoClient(DottedAddressReader readAddress);

}  // namespace rudoridavu
