#include "platform/IcmpEcho.h"

namespace rudoridavu {
namespace {

constexpr unsigned char kEchoReplyType = 0;
constexpr std::size_t kSmallestIpHeader = 20;

std::uint16_t Read16(const unsigned char* at) { return static_cast<std::uint16_t>((at[0] << 8) | at[1]); }

// The ICMP message of a raw socket's IPv4 packet; empty when it is none.
std::span<const unsigned char> IcmpMessageOf(std::span<const unsigned char> packet) {
  if (packet.size() < kSmallestIpHeader || (packet[0] >> 4) != 4) return {};
  const std::size_t header = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
  if (header < kSmallestIpHeader || packet.size() < header) return {};
  return packet.subspan(header);
}

}  // namespace

std::uint16_t InternetChecksum(std::span<const unsigned char> bytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) sum += Read16(&bytes[i]);
  if (bytes.size() % 2 != 0) sum += static_cast<std::uint32_t>(bytes.back()) << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::size_t EchoReplySize(std::span<const unsigned char> packet, const AwaitedReply& awaited) {
  const std::span<const unsigned char> message = awaited.rawSocket ? IcmpMessageOf(packet) : packet;
  if (message.size() < kIcmpHeaderSize || message[0] != kEchoReplyType || message[1] != 0) return 0;
  if (awaited.rawSocket && (Read16(&message[4]) != awaited.identifier || InternetChecksum(message) != 0)) return 0;
  if (Read16(&message[6]) != awaited.sequence) return 0;
  const std::span<const unsigned char> data = message.subspan(kIcmpHeaderSize);
  if (std::string_view(reinterpret_cast<const char*>(data.data()), data.size()) != awaited.data) return 0;
  return message.size();
}

}  // namespace rudoridavu
