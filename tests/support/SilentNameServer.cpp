#include "support/SilentNameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "support/TempFolder.h"

namespace rudoridavu::test {
namespace {

constexpr const char* kNscdFolder = "/var/run/nscd";

std::string Refused(const std::string& step) { return step + ": " + std::strerror(errno); }

bool Exists(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  ::close(fd);
  return written;
}

// Without root a user namespace comes first, in which the child is root.
std::string EnterNamespaces() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS | CLONE_NEWNET) == 0) return {};
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) {
    return Refused("no mount and network namespaces allowed here (unshare)");
  }
  if (!WriteProcFile("/proc/self/setgroups", "deny") ||
      !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return Refused("the user namespace takes no id map");
  }
  return {};
}

std::string BringLoopbackUp() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Refused("socket");
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  std::string refused = up ? std::string() : Refused("loopback cannot be brought up");
  ::close(fd);
  return refused;
}

std::string BindOver(const std::string& source, const char* target) {
  if (::mount(source.c_str(), target, nullptr, MS_BIND, nullptr) != 0) {
    return Refused(std::string("cannot bind a file of the test over ") + target);
  }
  return {};
}

// Every later mount stays in the child: the mounts are made private first.
std::string PointLookupsAtLoopback(const TempFolder& folder) {
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Refused("mounts cannot be private");
  std::string refused = BindOver(folder / "resolv.conf", "/etc/resolv.conf");
  // Absent, the C library's own order starts with DNS.
  if (refused.empty() && Exists("/etc/nsswitch.conf")) {
    refused = BindOver(folder / "nsswitch.conf", "/etc/nsswitch.conf");
  }
  // A cache daemon would ask the host's name servers on the child's behalf.
  if (refused.empty() && Exists(kNscdFolder)) refused = BindOver(folder / "no-nscd", kNscdFolder);
  return refused;
}

int SilentServerSocket() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(53);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool QueryWaiting(int server) {
  pollfd entry{server, POLLIN, 0};
  return ::poll(&entry, 1, 0) > 0;
}

// The report: "S" and the reason, or "R", "1" or "0" for asked, and the output.
[[noreturn]] void RunChild(int reportFd, const TempFolder& folder, const std::function<std::string()>& job) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::string refused = EnterNamespaces();
  if (refused.empty()) refused = BringLoopbackUp();
  if (refused.empty()) refused = PointLookupsAtLoopback(folder);
  int server = -1;
  if (refused.empty() && (server = SilentServerSocket()) < 0) refused = Refused("cannot bind 127.0.0.1:53");

  std::string report;
  if (!refused.empty()) {
    report = "S" + refused;
  } else {
    std::string output;
    try {
      output = job();
    } catch (const std::exception& e) {
      output = std::string("the job threw: ") + e.what();
    }
    report = std::string("R") + (QueryWaiting(server) ? "1" : "0") + output;
  }
  WriteAll(reportFd, report);
  // Nothing of the test program may run in the child: no destructors, no handlers.
  ::_exit(0);
}

// Everything the child writes until it closes its end, or until the limit.
bool ReadReport(int fd, std::string& report) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kSilentNameServerLimitSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    report.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

SilentNameServerRun RunBesideSilentNameServer(const std::function<std::string()>& job) {
  TempFolder folder;
  WriteFile(folder / "resolv.conf", "nameserver 127.0.0.1\n");
  WriteFile(folder / "nsswitch.conf", "hosts: dns\n");
  MakeFolders(folder / "no-nscd");

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(ends[0]);
    RunChild(ends[1], folder, job);
  }
  ::close(ends[1]);
  std::string report;
  const bool ended = ReadReport(ends[0], report);
  ::close(ends[0]);
  if (!ended) ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);

  SilentNameServerRun run;
  if (!ended) {
    run.output = "no report from the child within " + std::to_string(kSilentNameServerLimitSeconds) + " s";
  } else if (report.starts_with("S")) {
    run.skipped = report.substr(1);
  } else if (report.size() >= 2 && report.front() == 'R') {
    run.asked = report[1] == '1';
    run.output = report.substr(2);
  } else {
    run.output = "the child ended without a report";
  }
  return run;
}

}  // namespace rudoridavu::test
