#include "support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

extern char** environ;

namespace rudoridavu::bench {
namespace {

using Clock = std::chrono::steady_clock;

ChildRun Waited(pid_t child, Clock::time_point start) {
  int status = 0;
  rusage usage{};
  ChildRun run;
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // the system counts kilobytes
  return run;
}

}  // namespace

ChildRun RunProgram(std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t child = -1;
  const int started = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return {};
  return Waited(child, start);
}

ChildRun RunForked(const std::function<bool()>& work) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) ::_exit(work() ? 0 : 1);
  return Waited(child, start);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace rudoridavu::bench
