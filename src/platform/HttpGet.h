#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace rudoridavu {

inline constexpr std::chrono::milliseconds kHttpGetTimeout{5000};
inline constexpr std::size_t kHttpGetMaxBody = 64 * 1024;

// What one GET brought back: the body, or an empty body and the reason.
struct HttpReply {
  std::string body;
  std::string failure;

  bool Ok() const { return failure.empty(); }
};

// One HTTP GET; an interface so that tests can answer in place of a network.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Never throws: a failure is an empty body with a reason.
  virtual HttpReply Get(const std::string& url) = 0;
};

// The libcurl client; libcurl is loaded at the first GET (a program that
// never asks the network never loads it). Each GET is one HTTP/1.0 request over a direct
// connection (proxy settings of the environment are ignored), http and https
// only, no cookies, redirects not followed, with the Accept header
// "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" and the
// given User-Agent. It fails, with an empty body, when there is no connection,
// the status is not 2xx, the whole GET (name lookup, connect and transfer)
// takes longer than timeout, or the body grows past kHttpGetMaxBody (the
// transfer is stopped there). Get returns by the time-out whatever holds the
// request up; a request still running then is left to end by itself on a
// thread of its own.
// The client keeps nothing but its settings, so one client may serve several
// threads at once.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(std::string userAgent, std::chrono::milliseconds timeout = kHttpGetTimeout);
  // As above with libcurl taken from the library file curlLibrary instead of
  // the system's; a library that cannot be loaded fails every GET with the reason.
  CurlHttpClient(std::string userAgent, std::chrono::milliseconds timeout, std::string curlLibrary);

  HttpReply Get(const std::string& url) override;

 private:
  const std::string userAgent_;
  const std::chrono::milliseconds timeout_;
  const std::string curlLibrary_;
};

}  // namespace rudoridavu
