#pragma once

#include <chrono>
#include <thread>

namespace rudoridavu {

// The time source of every wait and timer, so that a test can run them on a
// clock of its own without really waiting.
class Clock {
 public:
  using duration = std::chrono::steady_clock::duration;
  using time_point = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  virtual time_point now() const = 0;

  // Pauses the caller for span as this clock counts time.
  virtual void sleep_for(duration span) = 0;
};

// The system's monotonic clock; sleep_for really sleeps.
class SteadyClock final : public Clock {
 public:
  time_point now() const override { return std::chrono::steady_clock::now(); }
  void sleep_for(duration span) override { std::this_thread::sleep_for(span); }
};

}  // namespace rudoridavu
