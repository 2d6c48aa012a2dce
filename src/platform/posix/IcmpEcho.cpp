#include "platform/IcmpEcho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace rudoridavu {
namespace {

constexpr std::size_t kLargestIpHeader = 60;

class SocketEchoClient final : public EchoClient {
 public:
  explicit SocketEchoClient(DottedAddressReader readAddress)
      : readAddress_(readAddress),
        id_(static_cast<std::uint16_t>(static_cast<unsigned>(::getpid()) ^ (NextInstance() << 10))) {}
  ~SocketEchoClient() override {
    if (fd_ >= 0) ::close(fd_);
  }
  SocketEchoClient(const SocketEchoClient&) = delete;
  SocketEchoClient& operator=(const SocketEchoClient&) = delete;

  EchoSend Send(const std::string& address) override {
    waiting_ = false;
    received_ = 0;
    std::array<std::uint8_t, 4> octets{};
    if (!readAddress_(address, octets)) return {"cannot resolve \"" + address + "\": not a dotted IPv4 address"};
    if (kIcmpHeaderSize + address.size() > kEchoPacketLimit) return {"the echo data is too long"};
    std::string error;
    if (!Open(error)) return {error};

    ++sequence_;
    data_ = address;
    std::vector<unsigned char> packet(kIcmpHeaderSize, 0);
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<unsigned char>(id_ >> 8);
    packet[5] = static_cast<unsigned char>(id_ & 0xFF);
    packet[6] = static_cast<unsigned char>(sequence_ >> 8);
    packet[7] = static_cast<unsigned char>(sequence_ & 0xFF);
    packet.insert(packet.end(), address.begin(), address.end());
    const std::uint16_t checksum = InternetChecksum(packet);
    packet[2] = static_cast<unsigned char>(checksum >> 8);
    packet[3] = static_cast<unsigned char>(checksum & 0xFF);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    std::memcpy(&target.sin_addr, octets.data(), octets.size());
    ssize_t sent;
    do {
      sent = ::sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return {"cannot send an echo request to " + address + ": " + std::strerror(errno)};
    waiting_ = true;
    return {};
  }

  std::size_t Received() override {
    if (!waiting_) return received_;
    unsigned char buffer[kEchoPacketLimit + kLargestIpHeader];
    for (;;) {
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got < 0) {
        if (errno == EINTR) continue;
        return 0;  // nothing more for now (EAGAIN) or nothing usable
      }
      const std::size_t size = EchoReplySize(std::span<const unsigned char>(buffer, static_cast<std::size_t>(got)),
                                             {!datagram_, id_, sequence_, data_});
      if (size > 0) {
        waiting_ = false;
        received_ = size;
        return received_;
      }
    }
  }

 private:
  static unsigned NextInstance() {
    static unsigned instances = 0;
    return ++instances;
  }

  bool Open(std::string& error) {
    if (fd_ >= 0) return true;
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ >= 0) {
      datagram_ = true;
      return true;
    }
    const int datagramErr = errno;
    fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd_ >= 0) {
      datagram_ = false;
      return true;
    }
    const int rawErr = errno;
    error = std::string("cannot open an ICMP socket: an ICMP datagram socket is refused (") +
            std::strerror(datagramErr) +
            "; net.ipv4.ping_group_range must include the user's group) and a raw socket is refused (" +
            std::strerror(rawErr) + "; it needs CAP_NET_RAW)";
    return false;
  }

  const DottedAddressReader readAddress_;
  int fd_ = -1;
  bool datagram_ = false;
  const std::uint16_t id_;
  std::uint16_t sequence_ = 0;
  std::string data_;
  bool waiting_ = false;
  std::size_t received_ = 0;
};

}  // namespace

std::unique_ptr<EchoClient> MakeSystemEchoClient(DottedAddressReader readAddress) {
  return std::make_unique<SocketEchoClient>(readAddress);
}

}  // namespace rudoridavu
