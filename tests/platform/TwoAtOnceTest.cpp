#include "platform/TwoAtOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace rudoridavu {
namespace {

TEST(TwoAtOnce, RunsBothAndWaitsForBoth) {
  std::atomic<int> done = 0;
  RunTwoAtOnce([&] { ++done; }, [&] { ++done; });
  EXPECT_EQ(done, 2);
}

// Whichever half fails, the failure comes out where both were started, and
// the other half has finished by then: nothing is left running over what the
// caller is about to free.
TEST(TwoAtOnce, AFailureOfEitherComesOutAfterBothHaveFinished) {
  std::atomic<bool> secondDone = false;
  EXPECT_THROW(RunTwoAtOnce([] { throw std::runtime_error("first"); }, [&] { secondDone = true; }), std::runtime_error);
  EXPECT_TRUE(secondDone);
  std::atomic<bool> firstDone = false;
  EXPECT_THROW(RunTwoAtOnce([&] { firstDone = true; }, [] { throw std::length_error("second"); }), std::length_error);
  EXPECT_TRUE(firstDone);
}

// Each part is done once, whichever thread takes it.
TEST(TwoAtOnce, SharedPartsAreEachDoneOnce) {
  constexpr std::size_t kParts = 1000;
  std::vector<std::atomic<int>> done(kParts);
  ShareParts(kParts, [&](std::size_t part) { ++done[part]; });
  for (std::size_t part = 0; part < kParts; ++part) EXPECT_EQ(done[part], 1) << "part " << part;
  ShareParts(0, [](std::size_t) { FAIL() << "no part to do"; });
}

}  // namespace
}  // namespace rudoridavu
