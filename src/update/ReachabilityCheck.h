#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/Clock.h"
#include "platform/IcmpEcho.h"

namespace rudoridavu {

// How long one echo may take, how often the wait looks, and how long a whole check goes on.
inline constexpr std::chrono::milliseconds kEchoReplyWait{400};
inline constexpr std::chrono::milliseconds kEchoWaitStep{10};
inline constexpr std::chrono::milliseconds kCheckDuration{10000};
// Good replies that end a check early.
inline constexpr int kGoodRepliesWanted = 2;

// PingStatus values: no echo yet, a reply with data came, the request ended without data.
inline constexpr int kPingNone = 0;
inline constexpr int kPingReplied = 1;
inline constexpr int kPingSilent = 2;

enum class PingVerdict { Found, NotFound, Error };

// The string table slots of the verdicts.
inline constexpr int kDeviceFoundSlot = 2312;
inline constexpr int kDeviceNotFoundSlot = 2313;
inline constexpr int kCheckAddressSlot = 2314;
int VerdictSlot(PingVerdict verdict);

// Called after every wait step; false gives the check up (the window was closed).
using BetweenSteps = std::function<bool()>;

// One try: one echo request, then waits in kEchoWaitStep steps, calling between
// after each, until the reply came or more than kEchoReplyWait has passed since
// the try began. The PingStatus value it leaves; kPingNone when the request
// could not be sent (the reason in error) or between gave up (error empty).
int EchoOnce(EchoClient& client, const std::string& address, Clock& clock, const BetweenSteps& between,
             std::string& error);

struct ReachabilityResult {
  PingVerdict verdict = PingVerdict::NotFound;
  int PingStatus = kPingNone;
  int tries = 0;
  std::string error;  // why the echo client failed (verdict Error)
};

// The reachability check: tries until two good replies or more than
// kCheckDuration since the start. The verdict comes from the last try alone: a
// device that answers once and then stays silent is not found.
ReachabilityResult CheckReachability(EchoClient& client, const std::string& address, Clock& clock,
                                     const BetweenSteps& between = {});

}  // namespace rudoridavu
