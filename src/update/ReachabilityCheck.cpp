/*
 * Finds out whether a device answers by sending echoes one after another. CheckReachability
 * repeats EchoOnce, which turns each echo into a PingStatus value, and both measure time with the
 * clock they are given.
 */
#include "update/ReachabilityCheck.h"

namespace rudoridavu {

int VerdictSlot(PingVerdict verdict) {
  switch (verdict) {
    case PingVerdict::Found:
      return kDeviceFoundSlot;
    case PingVerdict::NotFound:
      return kDeviceNotFoundSlot;
    case PingVerdict::Error:
      break;
  }
  return kCheckAddressSlot;
}

int EchoOnce(EchoClient& client, const std::string& address, Clock& clock, const BetweenSteps& between,
             std::string& error) {
  const Clock::time_point start = clock.now();
  EchoSend sent = client.Send(address);
  if (!sent.Ok()) {
    error = sent.error;
    return kPingNone;
  }
  for (;;) {
    // The reply is looked for before the time, so one that arrives during the last wait step still
    // counts.
    if (client.Received() > 0) return kPingReplied;
    if (clock.now() - start > kEchoReplyWait) return kPingSilent;
    clock.sleep_for(kEchoWaitStep);
    if (between && !between()) return kPingNone;
  }
}

ReachabilityResult CheckReachability(EchoClient& client, const std::string& address, Clock& clock,
                                     const BetweenSteps& between) {
  ReachabilityResult result;
  const Clock::time_point start = clock.now();
  int goodReplies = 0;
  do {
    ++result.tries;
    std::string error;
    const int status = EchoOnce(client, address, clock, between, error);
    if (status == kPingNone) {
      // Given up without a fault counts as not found.
      result.error = error;
      result.verdict = error.empty() ? PingVerdict::NotFound : PingVerdict::Error;
      return result;
    }
    result.PingStatus = status;
    // Good replies need not follow each other: replied, silent, replied ends the check as Found
    // after three tries.
    if (status == kPingReplied) ++goodReplies;
  } while (goodReplies < kGoodRepliesWanted && clock.now() - start <= kCheckDuration);
  // A single reply is enough when it comes from the try during which the time ran out.
  result.verdict = result.PingStatus == kPingReplied ? PingVerdict::Found : PingVerdict::NotFound;
  return result;
}

}  // namespace rudoridavu
