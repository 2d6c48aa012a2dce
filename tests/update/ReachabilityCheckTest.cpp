#include <gtest/gtest.h>

#include <functional>

#include "i18n/StringTable.h"
#include "support/FakeClock.h"
#include "update/ReachabilityCheck.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;

// An echo client that answers as the test says, on the test's clock: answers(try)
// tells whether try n (from 1) gets a reply, and how long after the request.
class FakeEchoClient final : public EchoClient {
 public:
  FakeEchoClient(Clock& clock, std::function<bool(int)> answers, Clock::duration delay = 0ms)
      : clock_(clock), answers_(std::move(answers)), delay_(delay) {}

  EchoSend Send(const std::string& address) override {
    addresses.push_back(address);
    if (!sendError.empty()) return {sendError};
    sentAt_ = clock_.now();
    return {};
  }
  std::size_t Received() override {
    const int tryNumber = static_cast<int>(addresses.size());
    return answers_(tryNumber) && clock_.now() - sentAt_ >= delay_ ? 8 + addresses.back().size() : 0;
  }

  std::vector<std::string> addresses;
  std::string sendError;

 private:
  Clock& clock_;
  std::function<bool(int)> answers_;
  Clock::duration delay_;
  Clock::time_point sentAt_{};
};

struct CheckCase {
  const char* name;
  std::function<bool(int)> answers;
  std::chrono::milliseconds delay;
  PingVerdict verdict;
  int PingStatus;
  int tries;
  std::chrono::milliseconds elapsed;
};

// A silent try lasts 410 ms: it waits in 10 ms steps until more than 400 ms have passed.
const CheckCase kCases[] = {
    {"AlwaysAnswers", [](int) { return true; }, 0ms, PingVerdict::Found, kPingReplied, 2, 0ms},
    {"AnswersAfter120ms", [](int) { return true; }, 120ms, PingVerdict::Found, kPingReplied, 2, 240ms},
    {"NeverAnswers", [](int) { return false; }, 0ms, PingVerdict::NotFound, kPingSilent, 25, 25 * 410ms},
    {"AnswersOnceThenSilent", [](int n) { return n == 1; }, 0ms, PingVerdict::NotFound, kPingSilent, 26, 25 * 410ms},
    {"SilentThenAnswers", [](int n) { return n > 3; }, 0ms, PingVerdict::Found, kPingReplied, 5, 3 * 410ms},
    {"AnswersEveryOtherTry", [](int n) { return n % 2 == 1; }, 0ms, PingVerdict::Found, kPingReplied, 3, 410ms},
    {"AnswersJustBeforeTheEnd", [](int n) { return n >= 25; }, 0ms, PingVerdict::Found, kPingReplied, 26, 24 * 410ms},
    {"AnswersAfterTheWait", [](int) { return true; }, 411ms, PingVerdict::NotFound, kPingSilent, 25, 25 * 410ms},
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class ReachabilityCases : public testing::TestWithParam<CheckCase> {};

TEST_P(ReachabilityCases, EndsWithTheVerdictOfTheLastTry) {
  const CheckCase& c = GetParam();
  test::FakeClock clock;
  FakeEchoClient echo(clock, c.answers, c.delay);
  int steps = 0;
  const ReachabilityResult result = CheckReachability(echo, "127.0.0.1", clock, [&] {
    ++steps;
    return true;
  });
  EXPECT_EQ(result.verdict, c.verdict);
  EXPECT_EQ(result.PingStatus, c.PingStatus);
  EXPECT_EQ(result.tries, c.tries);
  EXPECT_EQ(clock.Elapsed(), c.elapsed);
  EXPECT_EQ(steps * 10ms, c.elapsed);
  EXPECT_EQ(echo.addresses, std::vector<std::string>(c.tries, "127.0.0.1"));
  EXPECT_TRUE(result.error.empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, ReachabilityCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CheckCase>& param) { return param.param.name; });

TEST(ReachabilityCheck, AClientErrorEndsTheCheckAtOnce) {
  test::FakeClock clock;
  FakeEchoClient echo(clock, [](int) { return true; });
  echo.sendError = "cannot resolve \"a.b.c.d\": not a dotted IPv4 address";
  const ReachabilityResult result = CheckReachability(echo, "a.b.c.d", clock);
  EXPECT_EQ(result.verdict, PingVerdict::Error);
  EXPECT_EQ(result.error, echo.sendError);
  EXPECT_EQ(result.tries, 1);
  EXPECT_EQ(clock.Elapsed(), 0ms);
}

TEST(ReachabilityCheck, GivingUpBetweenStepsEndsItNotFound) {
  test::FakeClock clock;
  FakeEchoClient echo(clock, [](int) { return false; });
  const ReachabilityResult result = CheckReachability(echo, "127.0.0.1", clock, [] { return false; });
  EXPECT_EQ(result.verdict, PingVerdict::NotFound);
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(clock.Elapsed(), 10ms);
}

TEST(ReachabilityCheck, VerdictsReadAsTheirTexts) {
  StringTable texts;
  texts.LoadDefaultTexts();
  EXPECT_EQ(texts[VerdictSlot(PingVerdict::Found)], "Device Found!");
  EXPECT_EQ(texts[VerdictSlot(PingVerdict::NotFound)], "Device Not Found!");
  EXPECT_EQ(texts[VerdictSlot(PingVerdict::Error)], "Error!!! Check the Ip Address");
}

}  // namespace
}  // namespace rudoridavu
