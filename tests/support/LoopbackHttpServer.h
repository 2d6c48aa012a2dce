#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rudoridavu::test {

// What the loopback server answers to every request. Every member has an
// initializer so that a reply names only the members it needs ({200, "hello"},
// {.silent = true}) without a missing-initializer warning.
struct CannedReply {
  int status = 200;
  std::string body{};
  std::string extraHeaders{};  // whole lines, each ending in "\r\n"
  bool silent = false;         // read the request, then never answer
};

// An HTTP server on 127.0.0.1 at a port the system picks, serving one
// connection after another on its own thread. It stops when destroyed, and by
// itself after kLifetime in any case.
class LoopbackHttpServer {
 public:
  static constexpr int kLifetimeSeconds = 30;

  explicit LoopbackHttpServer(CannedReply reply);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT", without a closing "/".
  std::string url() const;
  // The request heads received so far: request line and headers, each line
  // with its "\r\n", without the closing blank line.
  std::vector<std::string> requests() const;

 private:
  void Serve();
  void Answer(int connection);

  const CannedReply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A loopback port that nobody listens on: a connection to it is refused.
int ClosedLoopbackPort();

// Loads libcurl with one refused request, so that a test that times a request
// measures the request and not the library's first load (seconds under a
// sanitizer on a busy machine).
void LoadCurlBeforeTiming();

}  // namespace rudoridavu::test
