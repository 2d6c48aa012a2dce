#include "platform/ProgramStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

extern char** environ;

namespace rudoridavu {
namespace {

std::optional<int> ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

struct Reaped {
  bool ended = false;
  std::optional<int> exitCode;
};

// Collects the program's exit if it has ended. ECHILD means someone else
// already did (SIGCHLD ignored, for one): an end whose code nobody can tell.
Reaped TryReap(pid_t pid) {
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == 0) return {};
    if (done == pid) return {true, ExitCodeOf(status)};
    if (errno != EINTR) return {true, std::nullopt};
  }
}

// The program may outlive our wait by any time; a thread of its own sits on
// its end so that it never stays a zombie.
void ReapWhenItEnds(pid_t pid) noexcept {
  try {
    std::thread([pid] {
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
  } catch (...) {
    // Without a thread the ended program stays a zombie until we exit.
  }
}

// The spawn attributes and file actions, released however the start goes.
class SpawnSetup {
 public:
  SpawnSetup() {
    ready_ = ::posix_spawnattr_init(&attributes_) == 0;
    if (ready_ && ::posix_spawn_file_actions_init(&actions_) != 0) {
      ::posix_spawnattr_destroy(&attributes_);
      ready_ = false;
    }
  }
  ~SpawnSetup() {
    if (!ready_) return;
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Zero or the error number of the first step that failed.
  int Prepare(bool hidden) {
    if (!ready_) return ENOMEM;
    // The program starts with no signal blocked or ignored whatever this thread does.
    sigset_t signals;
    sigemptyset(&signals);
    int err = ::posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    if (err == 0) err = ::posix_spawnattr_setsigdefault(&attributes_, &signals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (hidden) {
      err = err != 0 ? err : ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
      err = err != 0 ? err : ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
      err = err != 0 ? err : ::posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
#ifdef POSIX_SPAWN_SETSID
      flags |= POSIX_SPAWN_SETSID;  // away from our controlling terminal and its Ctrl+C
#endif
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Our own files and sockets are none of the program's business.
    err = err != 0 ? err : ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
    return err != 0 ? err : ::posix_spawnattr_setflags(&attributes_, flags);
  }

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
  bool ready_ = false;
};

}  // namespace

ProgramWait::~ProgramWait() { HandOver(); }

ProgramWait::ProgramWait(ProgramWait&& other) noexcept
    : process_(std::exchange(other.process_, -1)),
      ended_(std::exchange(other.ended_, false)),
      exitCode_(std::exchange(other.exitCode_, std::nullopt)),
      reason_(std::move(other.reason_)) {}

ProgramWait& ProgramWait::operator=(ProgramWait&& other) noexcept {
  if (this != &other) {
    HandOver();
    process_ = std::exchange(other.process_, -1);
    ended_ = std::exchange(other.ended_, false);
    exitCode_ = std::exchange(other.exitCode_, std::nullopt);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

void ProgramWait::HandOver() noexcept {
  if (process_ >= 0 && !ended_) {
    auto pid = static_cast<pid_t>(process_);
    if (!TryReap(pid).ended) ReapWhenItEnds(pid);
  }
  process_ = -1;
  ended_ = false;
  exitCode_.reset();
}

ProgramWait StartProgram(const std::string& path, const std::vector<std::string>& arguments, std::uint8_t tipo) {
  ProgramWait program;
  auto fail = [&](const std::string& reason) {
    program.reason_ = reason;
    return std::move(program);
  };
  // A C argument ends at its first NUL; a cut argument is not what was asked for.
  if (path.find('\0') != std::string::npos) return fail("the path holds a NUL character");
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return fail("an argument holds a NUL character");
  }

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  int err = setup.Prepare(tipo != kProgramShown);
  pid_t pid = -1;
  if (err == 0) err = ::posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attributes(), argv.data(), environ);
  if (err != 0) return fail(std::strerror(err));
  program.process_ = pid;
  return program;
}

ProgramOutcome CheckProgram(ProgramWait& program) {
  if (!program.Started()) return {WaitResult::NotStarted, program.reason_, std::nullopt};
  if (!program.ended_) {
    const Reaped reaped = TryReap(static_cast<pid_t>(program.process_));
    if (!reaped.ended) return {WaitResult::StillRunning, {}, std::nullopt};
    program.ended_ = true;
    program.exitCode_ = reaped.exitCode;
  }
  return {WaitResult::Ended, {}, program.exitCode_};
}

WaitResult WaitForProgram(ProgramWait& program, std::chrono::milliseconds limit, Clock& clock,
                          const std::function<void()>& between) {
  const Clock::time_point start = clock.now();
  for (;;) {
    const WaitResult result = CheckProgram(program).result;
    if (result != WaitResult::StillRunning) return result;
    if (clock.now() - start >= limit) return WaitResult::StillRunning;
    clock.sleep_for(kProgramPollStep);
    if (between) between();
  }
}

ProgramWait Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, std::uint8_t tipo,
                          Clock& clock, const std::function<void()>& between) {
  ProgramWait program = StartProgram(NomeSW, Parameter, tipo);
  WaitForProgram(program, kProgramWaitLimit, clock, between);
  return program;
}

}  // namespace rudoridavu
