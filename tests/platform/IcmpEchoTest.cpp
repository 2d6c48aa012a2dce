#include <gtest/gtest.h>

#include <thread>

#include "platform/IcmpEcho.h"
#include "update/ReachabilityCheck.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;

TEST(DottedIpv4, ReadsFourDecimalOctetsAndNothingElse) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {{"127.0.0.1", true},    {"192.168.002.205", true}, {"255.255.255.255", true},
                        {"256.0.0.1", false},   {"1.2.3", false},          {"1.2.3.4.", false},
                        {" 1.2.3.4", false},    {"1.2.3.4 ", false},       {"+1.2.3.4", false},
                        {"1..3.4", false},      {"0001.2.3.4", false},     {"localhost", false},
                        {"", false},            {"1.2.3.4.5", false}};
  for (const Case& c : cases) {
    std::uint8_t octets[4] = {};
    EXPECT_EQ(ReadDottedIpv4(c.text, octets), c.valid) << c.text;
  }
  std::uint8_t octets[4] = {};
  ASSERT_TRUE(ReadDottedIpv4("192.168.2.205", octets));
  EXPECT_EQ(octets[0], 192);
  EXPECT_EQ(octets[3], 205);
}

TEST(SystemEcho, ANameIsAnAddressThatCannotBeResolved) {
  auto echo = MakeSystemEchoClient();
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
  auto echo = MakeSystemEchoClient();
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::size_t> size = EchoLoopback(*echo);
    if (!size) GTEST_SKIP() << "this system allows neither ICMP datagram nor raw sockets";
    EXPECT_EQ(*size, 8u + std::string("127.0.0.1").size()) << "request " << i;
  }
}

TEST(SystemEcho, TheCheckFindsLoopbackInTwoTries) {
  auto echo = MakeSystemEchoClient();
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
