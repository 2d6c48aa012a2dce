#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace rudoridavu {

// The largest echo packet we send or take in.
inline constexpr std::size_t kEchoPacketLimit = 1024;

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

// The four octets of a dotted IPv4 address: exactly four parts of one to three
// decimal digits, each 0..255, nothing else (no blanks, no signs).
bool ReadDottedIpv4(const std::string& text, std::uint8_t (&octets)[4]);

// The system's echo client: an unprivileged ICMP datagram socket where the
// system allows one (net.ipv4.ping_group_range), a raw ICMP socket otherwise
// (CAP_NET_RAW); when neither may be opened, Send says so.
std::unique_ptr<EchoClient> MakeSystemEchoClient();

}  // namespace rudoridavu
