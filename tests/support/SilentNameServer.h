#pragma once

#include <functional>
#include <string>

namespace rudoridavu::test {

// How a job beside the silent name server went.
struct SilentNameServerRun {
  std::string skipped;  // why the child's network could not be set up; empty when the job ran
  std::string output;   // what the job returned
  bool asked = false;   // a query reached the silent name server while the job ran
};

// Runs job in a child process with a network of its own that has nothing but
// loopback, where the only name server is a UDP socket on 127.0.0.1:53 that
// reads nothing and answers nothing. The child sees a resolv.conf naming only
// that server and an nsswitch.conf that looks host names up in DNS alone, and
// no name service cache, so no lookup of the job can reach a real name server
// or leave the machine. The child is killed when it has not reported after
// kSilentNameServerLimitSeconds.
// It needs mount and network namespaces (root, or unprivileged user
// namespaces); where the system refuses them, skipped says why.
SilentNameServerRun RunBesideSilentNameServer(const std::function<std::string()>& job);

inline constexpr int kSilentNameServerLimitSeconds = 30;

}  // namespace rudoridavu::test
