#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/IcmpEcho.h"
#include "text/IpText.h"
#include "update/ReachabilityCheck.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;

TEST(InternetChecksum, IsTheComplementOfTheOnesComplementSum) {
  const std::vector<unsigned char> words = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
  EXPECT_EQ(InternetChecksum(words), 0x220D);
  const std::vector<unsigned char> odd = {0x00, 0x01, 0xF2};
  EXPECT_EQ(InternetChecksum(odd), static_cast<std::uint16_t>(~(0x0001 + 0xF200)));
}

constexpr std::uint16_t kOurIdentifier = 0x1234;
constexpr std::uint16_t kOurSequence = 7;
const std::string kOurData = "127.0.0.1";  // an odd length: the checksum's last byte stands alone

// An ICMP message: type, code, checksum (computed unless given), identifier, sequence, data.
std::vector<unsigned char> IcmpMessage(unsigned char type, std::uint16_t identifier, std::uint16_t sequence,
                                       const std::string& data) {
  std::vector<unsigned char> message = {type,
                                        0,
                                        0,
                                        0,
                                        static_cast<unsigned char>(identifier >> 8),
                                        static_cast<unsigned char>(identifier),
                                        static_cast<unsigned char>(sequence >> 8),
                                        static_cast<unsigned char>(sequence)};
  message.insert(message.end(), data.begin(), data.end());
  const std::uint16_t checksum = InternetChecksum(message);
  message[2] = static_cast<unsigned char>(checksum >> 8);
  message[3] = static_cast<unsigned char>(checksum);
  return message;
}

// As a raw socket hands it over: an IPv4 header of words32 words first.
std::vector<unsigned char> WithIpHeader(std::vector<unsigned char> message, unsigned char words32 = 5) {
  std::vector<unsigned char> packet(words32 * 4u, 0);
  packet[0] = static_cast<unsigned char>(0x40 | words32);
  packet[9] = 1;  // ICMP
  packet.insert(packet.end(), message.begin(), message.end());
  return packet;
}

std::vector<unsigned char> Changed(std::vector<unsigned char> bytes, std::size_t at, unsigned char to) {
  bytes[at] = to;
  return bytes;
}

TEST(EchoReply, IsCountedOnlyWhenItIsTheAwaitedReplyAndArrivedIntact) {
  const std::vector<unsigned char> reply = IcmpMessage(0, kOurIdentifier, kOurSequence, kOurData);
  const std::size_t size = reply.size();
  const std::size_t data = kIcmpHeaderSize;
  struct Case {
    const char* what;
    std::vector<unsigned char> packet;
    bool rawSocket;
    std::size_t counted;
  };
  const Case cases[] = {
      {"raw: the reply", WithIpHeader(reply), true, size},
      {"raw: the reply after an IP header with options", WithIpHeader(reply, 6), true, size},
      {"raw: a data byte changed on the way", WithIpHeader(Changed(reply, data, '2')), true, 0},
      {"raw: the checksum changed on the way", WithIpHeader(Changed(reply, 3, reply[3] ^ 0x01)), true, 0},
      {"raw: no checksum at all", WithIpHeader(Changed(Changed(reply, 2, 0), 3, 0)), true, 0},
      {"raw: our own request", WithIpHeader(IcmpMessage(8, kOurIdentifier, kOurSequence, kOurData)), true, 0},
      {"raw: another program's reply", WithIpHeader(IcmpMessage(0, kOurIdentifier + 1, kOurSequence, kOurData)), true,
       0},
      {"raw: the reply to an earlier request", WithIpHeader(IcmpMessage(0, kOurIdentifier, kOurSequence - 1, kOurData)),
       true, 0},
      {"raw: cut short", WithIpHeader(std::vector<unsigned char>(reply.begin(), reply.begin() + 6)), true, 0},
      {"raw: not IPv4", Changed(WithIpHeader(reply), 0, 0x65), true, 0},
      // The system checked the checksum and chose the identifier for a datagram socket.
      {"datagram: the reply", IcmpMessage(0, 0x4321, kOurSequence, kOurData), false, size},
      {"datagram: the reply to an earlier request", IcmpMessage(0, 0x4321, kOurSequence + 1, kOurData), false, 0},
  };
  for (const Case& c : cases) {
    const AwaitedReply awaited{c.rawSocket, kOurIdentifier, kOurSequence, kOurData};
    EXPECT_EQ(EchoReplySize(c.packet, awaited), c.counted) << c.what;
  }
}

TEST(SystemEcho, ANameIsAnAddressThatCannotBeResolved) {
  auto echo = MakeSystemEchoClient(ReadPlainDottedIp);
  for (const char* address : {"no.such.host.invalid", "localhost", "10.0.0.300", "0.0.0.0 "}) {
    const EchoSend sent = echo->Send(address);
    EXPECT_FALSE(sent.Ok()) << address;
    EXPECT_NE(sent.error.find("cannot resolve"), std::string::npos) << sent.error;
    EXPECT_EQ(echo->Received(), 0u);
  }
}

// Sends to loopback and waits up to 400 ms for the reply; the reply's size, or
// nullopt after a skip when the system refuses both kinds of ICMP socket.
std::optional<std::size_t> EchoLoopback(EchoClient& echo) {
  const EchoSend sent = echo.Send("127.0.0.1");
  if (!sent.Ok()) {
    EXPECT_NE(sent.error.find("cannot open an ICMP socket"), std::string::npos) << sent.error;
    return std::nullopt;
  }
  const auto until = std::chrono::steady_clock::now() + 400ms;
  while (echo.Received() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  return echo.Received();
}

TEST(SystemEcho, LoopbackAnswersEveryRequestWithTheAddressAsData) {
  auto echo = MakeSystemEchoClient(ReadPlainDottedIp);
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::size_t> size = EchoLoopback(*echo);
    if (!size) GTEST_SKIP() << "this system allows neither ICMP datagram nor raw sockets";
    EXPECT_EQ(*size, 8u + std::string("127.0.0.1").size()) << "request " << i;
  }
}

TEST(SystemEcho, TheCheckFindsLoopbackInTwoTries) {
  auto echo = MakeSystemEchoClient(ReadPlainDottedIp);
  SteadyClock clock;
  const ReachabilityResult result = CheckReachability(*echo, "127.0.0.1", clock);
  if (result.verdict == PingVerdict::Error && result.error.find("cannot open an ICMP socket") != std::string::npos) {
    GTEST_SKIP() << result.error;
  }
  EXPECT_EQ(result.verdict, PingVerdict::Found) << result.error;
  EXPECT_EQ(result.tries, 2);
}

}  // namespace
}  // namespace rudoridavu
