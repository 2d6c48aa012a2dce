#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace rudoridavu {

// Runs work on a thread of its own and waits for its result until deadline.
// When the deadline comes first the caller goes on without it: the thread is
// left to finish by itself, detached, and what it returns is dropped. So work
// must own everything it touches (capture by value); the caller's objects may
// be gone when it ends.
// Throws std::system_error when no thread can be started. An exception thrown
// by work reaches the caller only when it comes before the deadline.
template <typename Work>
std::optional<std::invoke_result_t<Work&>> RunOnWorkerUntil(std::chrono::steady_clock::time_point deadline, Work work) {
  using Result = std::invoke_result_t<Work&>;
  // The task's shared state outlives whichever of the two ends last; dropping
  // the future of a packaged task, unlike one of std::async, never waits.
  std::packaged_task<Result()> task(std::move(work));
  std::future<Result> result = task.get_future();
  std::thread(std::move(task)).detach();
  if (result.wait_until(deadline) != std::future_status::ready) return std::nullopt;
  return result.get();
}

}  // namespace rudoridavu
