#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/DeadlineWorker.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(DeadlineWorker, ResultThatComesInTimeIsTheAnswer) {
  const auto start = Clock::now();
  std::optional<std::string> result = RunOnWorkerUntil(start + 10s, [] { return std::string("done"); });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, "done");
  EXPECT_LT(Clock::now() - start, 5s) << "the caller waits for the result, not for the deadline";
}

TEST(DeadlineWorker, CallerGoesOnAtTheDeadlineAndTheWorkEndsByItselfLater) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto ended = std::make_shared<std::promise<int>>();
  std::future<int> endedAt = ended->get_future();

  const auto start = Clock::now();
  std::optional<int> result = RunOnWorkerUntil(start + 50ms, [released, ended] {
    released.wait();
    ended->set_value(7);
    return 7;
  });
  const auto took = Clock::now() - start;
  EXPECT_FALSE(result.has_value());
  EXPECT_GE(took, 50ms);
  EXPECT_LT(took, 5s);

  release.set_value();
  ASSERT_EQ(endedAt.wait_for(10s), std::future_status::ready) << "the abandoned work runs on to its end";
  EXPECT_EQ(endedAt.get(), 7);
}

TEST(DeadlineWorker, ExceptionThatComesInTimeReachesTheCaller) {
  EXPECT_THROW(RunOnWorkerUntil(Clock::now() + 10s, []() -> int { throw std::runtime_error("failed"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace rudoridavu
