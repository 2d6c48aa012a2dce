#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/HttpGet.h"
#include "support/LoopbackHttpServer.h"
#include "support/SilentNameServer.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;
using test::CannedReply;
using test::LoopbackHttpServer;

constexpr const char* kUserAgent = "HttpGetTest/0.1";

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(HttpGet, SendsOneHttp10GetWithTheAcceptHeaderAndTheUserAgent) {
  LoopbackHttpServer server({200, "hello"});
  CurlHttpClient http(kUserAgent);
  HttpReply reply = http.Get(server.url() + "/a/b.asp?key=V1");
  EXPECT_TRUE(reply.Ok()) << reply.failure;
  EXPECT_EQ(reply.body, "hello");

  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests().front();
  EXPECT_TRUE(request.starts_with("GET /a/b.asp?key=V1 HTTP/1.0\r\n")) << request;
  EXPECT_TRUE(Contains(request, "\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"))
      << request;
  EXPECT_TRUE(Contains(request, "\r\nUser-Agent: HttpGetTest/0.1\r\n")) << request;
}

TEST(HttpGet, SendsNoCookieBackThatTheServerSet) {
  LoopbackHttpServer server({200, "x", "Set-Cookie: session=42; Path=/\r\n"});
  CurlHttpClient http(kUserAgent);
  EXPECT_TRUE(http.Get(server.url() + "/").Ok());
  EXPECT_TRUE(http.Get(server.url() + "/").Ok());
  ASSERT_EQ(server.requests().size(), 2u);
  for (const std::string& request : server.requests()) EXPECT_FALSE(Contains(request, "Cookie")) << request;
}

struct StatusCase {
  int status;
  const char* extraHeaders;
};

class HttpGetStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(HttpGetStatus, OutsideTwoHundredsIsAFailureWithAnEmptyBody) {
  LoopbackHttpServer server({GetParam().status, "<html><body>VER. 9.999</body></html>", GetParam().extraHeaders});
  CurlHttpClient http(kUserAgent);
  HttpReply reply = http.Get(server.url() + "/page");
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.body, "");
  EXPECT_TRUE(Contains(reply.failure, std::to_string(GetParam().status))) << reply.failure;
  EXPECT_EQ(server.requests().size(), 1u) << "a redirect is not followed";
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpGetStatus,
                         testing::Values(StatusCase{404, ""}, StatusCase{500, ""}, StatusCase{400, ""},
                                         StatusCase{301, "Location: /elsewhere\r\n"}));

TEST(HttpGet, LibraryThatCannotBeLoadedFailsEveryGetWithTheReasonAndSendsNothing) {
  LoopbackHttpServer server({200, "hello"});
  CurlHttpClient http(kUserAgent, kHttpGetTimeout, "libcurl-absent.so.4");
  for (int i = 0; i < 2; ++i) {
    HttpReply reply = http.Get(server.url() + "/");
    EXPECT_FALSE(reply.Ok());
    EXPECT_EQ(reply.body, "");
    EXPECT_TRUE(Contains(reply.failure, "the HTTP library libcurl-absent.so.4 cannot be loaded: ")) << reply.failure;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST(HttpGet, ClosedPortIsAFailure) {
  CurlHttpClient http(kUserAgent);
  HttpReply reply = http.Get("http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/");
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.body, "");
}

TEST(HttpGet, SilentServerFailsWhenTheTimeOutRunsOut) {
  LoopbackHttpServer server({.silent = true});
  CurlHttpClient http(kUserAgent, 300ms);
  test::LoadCurlBeforeTiming();
  const auto start = std::chrono::steady_clock::now();
  HttpReply reply = http.Get(server.url() + "/");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.body, "");
  EXPECT_TRUE(Contains(reply.failure, "300 ms")) << reply.failure;
  EXPECT_GE(took, 290ms);
  EXPECT_LT(took, 5s) << "a server that never answers holds the request for ever";
  EXPECT_EQ(server.requests().size(), 1u);
}

// The C library gives such a server two tries of 5 s: the time-out has to cut
// the name lookup short, not wait for it.
TEST(HttpGet, NameServerThatNeverAnswersFailsWhenTheTimeOutRunsOut) {
  const test::SilentNameServerRun run = test::RunBesideSilentNameServer([] {
    CurlHttpClient http(kUserAgent, 500ms);
    test::LoadCurlBeforeTiming();
    const auto start = std::chrono::steady_clock::now();
    const HttpReply reply = http.Get("http://version.rudoridavu.invalid/");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return std::to_string(took.count()) + " ms\n" + reply.failure + "\n" + reply.body;
  });
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;

  EXPECT_TRUE(run.asked) << "the name was not looked up through the silent name server";
  const std::size_t tookEnd = run.output.find(" ms\n");
  ASSERT_NE(tookEnd, std::string::npos) << run.output;
  const int tookMs = std::stoi(run.output.substr(0, tookEnd));
  EXPECT_GE(tookMs, 490) << run.output;
  EXPECT_LT(tookMs, 5000) << run.output;  // the system alone would take 10 s
  EXPECT_EQ(run.output.substr(tookEnd + 4), "http://version.rudoridavu.invalid/: no complete reply within 500 ms\n");
}

TEST(HttpGet, DefaultTimeOutIsFiveSecondsInAll) { EXPECT_EQ(kHttpGetTimeout, 5000ms); }

TEST(HttpGet, BodyOfExactlySixtyFourKibibytesArrivesWhole) {
  LoopbackHttpServer server({200, std::string(kHttpGetMaxBody, 'v')});
  HttpReply reply = CurlHttpClient(kUserAgent).Get(server.url() + "/");
  EXPECT_TRUE(reply.Ok()) << reply.failure;
  EXPECT_EQ(reply.body.size(), 65536u);
}

TEST(HttpGet, BodyOneByteOverSixtyFourKibibytesIsAFailure) {
  for (std::size_t size : {kHttpGetMaxBody + 1, 4 * kHttpGetMaxBody}) {
    LoopbackHttpServer server({200, std::string(size, 'v')});
    HttpReply reply = CurlHttpClient(kUserAgent).Get(server.url() + "/");
    EXPECT_FALSE(reply.Ok()) << size;
    EXPECT_EQ(reply.body, "") << size;
    EXPECT_TRUE(Contains(reply.failure, "65536")) << reply.failure;
  }
}

TEST(HttpGet, OtherSchemesThanHttpAreRefused) {
  test::TempFolder folder;
  test::WriteFile(folder / "reply.txt", "VER. 9.999");
  HttpReply reply = CurlHttpClient(kUserAgent).Get("file://" + (folder / "reply.txt"));
  EXPECT_FALSE(reply.Ok());
  EXPECT_EQ(reply.body, "");
}

TEST(HttpGet, OneClientServesSeveralThreadsAtOnce) {
  LoopbackHttpServer server({200, "same"});
  CurlHttpClient http(kUserAgent);
  std::vector<std::future<HttpReply>> replies;
  for (int i = 0; i < 4; ++i)
    replies.push_back(std::async(std::launch::async, [&] { return http.Get(server.url() + "/"); }));
  for (auto& reply : replies) EXPECT_EQ(reply.get().body, "same");
  EXPECT_EQ(server.requests().size(), 4u);
}

}  // namespace
}  // namespace rudoridavu
