#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rudoridavu::bench {

// How a child process ended and the most memory it held at once.
struct ChildRun {
  bool succeeded = false;  // ended with exit code 0
  double milliseconds = 0;
  std::size_t peakBytes = 0;  // the largest resident set, as the system counted it
};

// Starts the program with its output thrown away and waits for it.
ChildRun RunProgram(std::vector<std::string> arguments);

// Runs work in a forked child (exit code 0 when it returns true). The child
// starts with the parent's pages, so its peak counts them too.
ChildRun RunForked(const std::function<bool()>& work);

double Median(std::vector<double> values);

}  // namespace rudoridavu::bench
