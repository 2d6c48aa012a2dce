#pragma once

#include "platform/Clock.h"

namespace rudoridavu::test {

// A clock that stands still until it is told to sleep, and then moves on by
// exactly the time asked for without waiting at all.
class FakeClock final : public Clock {
 public:
  time_point now() const override { return now_; }
  void sleep_for(duration span) override { now_ += span; }

  // Time passed since the clock was made.
  duration Elapsed() const { return now_ - time_point{}; }

 private:
  time_point now_{};
};

}  // namespace rudoridavu::test
