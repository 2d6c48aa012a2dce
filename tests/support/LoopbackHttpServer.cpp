#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/HttpGet.h"

namespace rudoridavu::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 20;
constexpr std::size_t kMaxRequestHead = 16 * 1024;

// A TCP socket bound to 127.0.0.1 at a port the system picks; -1 on failure.
int BoundLoopbackSocket(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Waits up to kPollMs for fd to become readable.
bool Readable(int fd) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, kPollMs) > 0;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(CannedReply reply) : reply_(std::move(reply)) {
  listener_ = BoundLoopbackSocket(port_);
  if (listener_ < 0 || ::listen(listener_, 8) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::string LoopbackHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  const auto end = Clock::now() + std::chrono::seconds(kLifetimeSeconds);
  while (!stop_ && Clock::now() < end) {
    if (!Readable(listener_)) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

void LoopbackHttpServer::Answer(int connection) {
  const auto end = Clock::now() + std::chrono::seconds(kLifetimeSeconds);
  auto running = [&] { return !stop_ && Clock::now() < end; };

  std::string head;
  std::size_t blankLine = std::string::npos;
  while (running() && blankLine == std::string::npos && head.size() < kMaxRequestHead) {
    if (!Readable(connection)) continue;
    char buffer[1024];
    ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
    blankLine = head.find("\r\n\r\n");
  }
  if (blankLine == std::string::npos) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(head.substr(0, blankLine + 2));
  }

  if (reply_.silent) {
    // Hold the connection without a word until the client gives up.
    char buffer[256];
    while (running()) {
      if (Readable(connection) && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
    }
    return;
  }

  std::string response = "HTTP/1.0 " + std::to_string(reply_.status) + " " + ReasonPhrase(reply_.status) +
                         "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                         "\r\n" + reply_.extraHeaders + "\r\n" + reply_.body;
  std::size_t sent = 0;
  while (sent < response.size() && running()) {
    pollfd entry{connection, POLLOUT, 0};
    if (::poll(&entry, 1, kPollMs) <= 0) continue;
    ssize_t put = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (put <= 0) return;  // the client hung up
    sent += static_cast<std::size_t>(put);
  }
  ::shutdown(connection, SHUT_WR);
}

int ClosedLoopbackPort() {
  int port = 0;
  int fd = BoundLoopbackSocket(port);
  if (fd < 0) throw std::runtime_error("cannot bind on 127.0.0.1");
  ::close(fd);
  return port;
}

void LoadCurlBeforeTiming() {
  CurlHttpClient("LoadCurlBeforeTiming").Get("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
}

}  // namespace rudoridavu::test
