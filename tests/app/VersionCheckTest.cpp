/*
 * Tests the version check from reading a number out of a published text to the result handed to
 * the caller. Conv_Version turns the text into a number, Check_Version fetches the text through an
 * HttpClient and compares, and RunVersionCheck turns exceptions into failed results. Check_Version
 * runs against a fake client where only the address or reply matters, and with the curl client
 * against a loopback server where the real request, status, size limit or time-out matters. A
 * result is newer, not newer, or failed with a reason, and a failed one is never newer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "app/VersionCheck.h"
#include "support/LoopbackHttpServer.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;
using test::CannedReply;
using test::LoopbackHttpServer;

// The first line as the server receives it, without the host. The closing line break makes
// starts_with compare the whole line, including the protocol version.
constexpr const char* kQueryLine = "GET /home/download/GetversionSW.asp?nomesw=CV40521 HTTP/1.0\r\n";

struct ConvCase {
  const char* text;
  int value;
};

// The value is the digit times 1000 plus the three decimals: "VER. 1.203" gives 1203, and so does
// "VER. 1.2034", as what follows the third decimal is ignored. Fewer than three decimals give -1.
// The prefix needs a blank after it, so "VER.1.300" gives -1, while "VER 2.000" without the point
// is read.
class ConvVersion : public testing::TestWithParam<ConvCase> {};

TEST_P(ConvVersion, ReadsTheDigitBeforeAndTheThreeAfterThePoint) {
  EXPECT_EQ(Conv_Version(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The separator may be any one character, counted as a character and not as a byte: the two bytes
// C3 A9 form one, so the 203 behind them is still read. That literal is split because "\xA9203"
// would be taken as a single hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvVersion,
    testing::Values(ConvCase{"VER. 1.203", 1203}, ConvCase{"1.202", 1202}, ConvCase{"VER.1.300", -1},
                    ConvCase{"VER. 0.000", 0}, ConvCase{"ver. 1.100", 1100}, ConvCase{"1.300", 1300},
                    ConvCase{"VER 2.000", 2000}, ConvCase{"VER.  1.203", 1203}, ConvCase{" 1.203", 1203},
                    ConvCase{"VER. 1.203\r\n", 1203}, ConvCase{"VER. 1.203 beta", 1203}, ConvCase{"VER. 1.2034", 1203},
                    ConvCase{"VER. 1x203", 1203}, ConvCase{"VER. 1.20", -1}, ConvCase{"VER. 1.2", -1},
                    ConvCase{"VER. ", -1}, ConvCase{"", -1}, ConvCase{"VER. 12.03", -1}, ConvCase{"VER. 1.2 3", -1},
                    ConvCase{"VER. 1.20a", -1}, ConvCase{"VER.\t1.203", -1}, ConvCase{"<html> 404 Not Found", -1},
                    ConvCase{"VER. -.123", -123},
                    ConvCase{"1\xC3\xA9"
                             "203",
                             1203},
                    ConvCase{"1.2\xC3\xA9", -1}));

// Answers with a fixed reply and notes the addresses asked.
class FakeHttp final : public HttpClient {
 public:
  explicit FakeHttp(HttpReply reply) : reply_(std::move(reply)) {}
  HttpReply Get(const std::string& url) override {
    // Noted on every call, so a test sees how often the client was asked as well as what for.
    urls.push_back(url);
    return reply_;
  }
  std::vector<std::string> urls;

 private:
  HttpReply reply_;
};

// The second field of the reply is the failure reason; empty means the GET succeeded. Comparing
// the whole list also proves that there was just one request.
TEST(CheckVersion, AsksTheVersionQueryOfTheGivenAddressOnce) {
  FakeHttp http({"VER. 1.203", ""});
  EXPECT_TRUE(Check_Version(http, "http://maker.test").newer);
  EXPECT_EQ(http.urls, std::vector<std::string>{"http://maker.test/home/download/GetversionSW.asp?nomesw=CV40521"});
}

// The body alone would read as 9999 and be newer, so this shows that the reason is looked at
// before the body.
TEST(CheckVersion, FailedGetIsNotNewerWhateverItsBodyAndKeepsItsReason) {
  FakeHttp http({"VER. 9.999", "no connection"});
  const VersionCheckResult result = Check_Version(http, "http://maker.test");
  EXPECT_FALSE(result.newer);
  EXPECT_FALSE(result.check.ok);
  EXPECT_EQ(result.check.reason, "no connection");
}

struct ReplyCase {
  const char* name;
  int status;
  std::string body;
  bool newer;
  bool failed = false;  // the GET itself failed: a reason, not an answer
};

class CheckVersionReply : public testing::TestWithParam<ReplyCase> {};

// Each case gets its own server with one canned reply. The check must make a single request even
// when it fails, so a retry would break this test.
TEST_P(CheckVersionReply, IsNewerOnlyForAHigherPublishedVersion) {
  LoopbackHttpServer server({GetParam().status, GetParam().body});
  CurlHttpClient http(VersionCheckUserAgent(), 2s);
  const VersionCheckResult result = Check_Version(http, server.url());
  EXPECT_EQ(result.newer, GetParam().newer);
  EXPECT_EQ(result.check.ok, !GetParam().failed) << result.check.reason;
  EXPECT_EQ(result.check.reason.empty(), !GetParam().failed);
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(server.requests().front().starts_with(kQueryLine)) << server.requests().front();
}

// The size must not be smaller than the text, or the unsigned subtraction wraps round. For the 10
// characters of "VER. 1.203" and 65536 it adds 65526 blanks.
std::string Padded(std::string text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

// The program's own version is 1.202, so 1203 is newer and 1202 is not. An unreadable page with
// status 200 is an answer without a version: not newer, but not failed either. With status 404 or
// 500 the check fails although the body holds 9.999. The last two rows sit on the size limit:
// 65536 bytes are read, 65537 fail.
INSTANTIATE_TEST_SUITE_P(
    Replies, CheckVersionReply,
    testing::Values(ReplyCase{"Newer", 200, "VER. 1.203", true},
                    ReplyCase{"NewerAmidBlanks", 200, "  VER. 1.203 \t", true},
                    ReplyCase{"NewerAmidLineBreaks", 200, "\r\nVER. 1.203\r\n", true},
                    ReplyCase{"NewerLowerCase", 200, "ver. 2.000", true}, ReplyCase{"Equal", 200, "VER. 1.202", false},
                    ReplyCase{"Older", 200, "VER. 1.100", false}, ReplyCase{"NonePublished", 200, "VER. 0.000", false},
                    ReplyCase{"NonePublishedLowerCase", 200, "ver. 0.000", false},
                    ReplyCase{"NoPrefixNewer", 200, "1.300", true},
                    ReplyCase{"NoBlankAfterPrefix", 200, "VER.1.300", false}, ReplyCase{"Empty", 200, "", false},
                    ReplyCase{"HtmlPage", 200, "<html><body>Service unavailable</body></html>", false},
                    ReplyCase{"ErrorPageWithNewerText", 404, "<html><body>VER. 9.999</body></html>", false, true},
                    ReplyCase{"ServerError", 500, "VER. 9.999", false, true},
                    ReplyCase{"SixtyFourKibibytes", 200, Padded("VER. 1.203", 64 * 1024), true},
                    ReplyCase{"OverSixtyFourKibibytes", 200, Padded("VER. 1.203", 64 * 1024 + 1), false, true}),
    [](const testing::TestParamInfo<ReplyCase>& param) { return std::string(param.param.name); });

TEST(CheckVersion, SendsTheQueryWithTheAcceptHeaderAndTheProgramAsUserAgent) {
  LoopbackHttpServer server({200, "VER. 1.203"});
  CurlHttpClient http(VersionCheckUserAgent());
  ASSERT_TRUE(Check_Version(http, server.url()).newer);
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests().front();
  EXPECT_TRUE(request.starts_with(kQueryLine)) << request;
  // The line break in front ties the match to the start of a header line, and the one at the end
  // to its full value.
  EXPECT_NE(request.find("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
            std::string::npos)
      << request;
  EXPECT_NE(request.find("\r\nUser-Agent: Rudoridavu/1.202\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.find("Cookie"), std::string::npos) << request;
}

// A connection that cannot be made has to come back as an ordinary failed result with a reason,
// not as an exception.
TEST(CheckVersion, NoServerIsNotNewer) {
  CurlHttpClient http(VersionCheckUserAgent());
  const VersionCheckResult result =
      Check_Version(http, "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()));
  EXPECT_FALSE(result.newer);
  EXPECT_FALSE(result.check.ok);
  EXPECT_FALSE(result.check.reason.empty());
}

TEST(CheckVersion, ServerThatNeverAnswersIsNotNewerOnceTheTimeOutRunsOut) {
  LoopbackHttpServer server({.silent = true});
  CurlHttpClient http(VersionCheckUserAgent(), 300ms);
  // Loading curl can take time of its own, so it is done before the clock starts.
  test::LoadCurlBeforeTiming();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Check_Version(http, server.url()).check.ok);
  // The bound is far above the 300 ms time-out, so a slow machine does not fail the test while an
  // endless wait does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "a server that never answers holds the check for ever";
}

TEST(CheckVersion, RunsOnAWorkerThread) {
  LoopbackHttpServer server({200, "VER. 1.203"});
  CurlHttpClient http(VersionCheckUserAgent());
  // The thread uses http and server by reference. Should the wait below fail, the destructor of
  // this future still waits for the thread, and it runs before those of http and server.
  std::future<bool> newer = std::async(std::launch::async, [&] { return Check_Version(http, server.url()).newer; });
  ASSERT_EQ(newer.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(newer.get());
}

struct GuardCase {
  const char* name;
  VersionCheck check;
  bool newer;
  const char* reason;  // "" when the check answered
};

class VersionCheckGuard : public testing::TestWithParam<GuardCase> {};

// The reason decides what is expected: an empty one means that the check counts as answered,
// whatever newer says.
TEST_P(VersionCheckGuard, AnExceptionBecomesAFailedCheckWithItsText) {
  const VersionCheckResult result = RunVersionCheck(GetParam().check);
  EXPECT_EQ(result.newer, GetParam().newer);
  EXPECT_EQ(result.check.ok, std::string(GetParam().reason).empty());
  EXPECT_EQ(result.check.reason, GetParam().reason);
}

// The throwing lambdas name their return type because one that only throws would be deduced as
// void. An int is not a std::exception and has no text to pass on, so a fixed sentence stands in
// as the reason.
INSTANTIATE_TEST_SUITE_P(Checks, VersionCheckGuard,
                         testing::Values(GuardCase{"Answer",
                                                   [] {
                                                     return VersionCheckResult{true, {}};
                                                   },
                                                   true, ""},
                                         GuardCase{"Failure",
                                                   [] {
                                                     return VersionCheckResult{false, Outcome::Failure("no route")};
                                                   },
                                                   false, "no route"},
                                         GuardCase{
                                             "StandardException",
                                             []() -> VersionCheckResult { throw std::runtime_error("out of handles"); },
                                             false, "out of handles"},
                                         GuardCase{"OtherException", []() -> VersionCheckResult { throw 42; }, false,
                                                   "the version check stopped with an unknown exception"}),
                         [](const testing::TestParamInfo<GuardCase>& param) { return std::string(param.param.name); });

// The maker address is put in front unchanged and without a closing slash, as the paths bring
// their own. The user agent here is the same text the server test expects in the request.
TEST(VersionLinks, DownloadAndHomePagesFollowTheMakerAddress) {
  EXPECT_EQ(DownloadPageUrl("https://maker.test"), "https://maker.test/Home/download/download.asp#GX40521");
  EXPECT_EQ(HomePageUrl("https://maker.test"), "https://maker.test/HOME/default.asp?frompg=CV40521");
  EXPECT_EQ(VersionCheckUserAgent(), "Rudoridavu/1.202");
}

}  // namespace
}  // namespace rudoridavu
