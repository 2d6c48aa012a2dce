#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/ProgramStart.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using namespace std::chrono_literals;

// A shell script at folder/name, ready to run.
std::string WriteScript(const test::TempFolder& folder, const std::string& name, const std::string& body) {
  const std::string path = folder / name;
  test::WriteFile(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

// True once the process is gone for good: ended and reaped, not a zombie.
bool GoneWithin(std::int64_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Kills a program the test left running, when the test ends however it ends.
struct KillAtEnd {
  std::int64_t pid;
  ~KillAtEnd() {
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
  }
};

TEST(ProgramStart, TrueEndsAndIsReaped) {
  SteadyClock clock;
  ProgramWait program = StartProgram("/bin/true", {}, kProgramShown);
  ASSERT_TRUE(program.Started()) << program.Reason();
  EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, {}), WaitResult::Ended);
  EXPECT_NE(::kill(static_cast<pid_t>(program.ProcessId()), 0), 0);
  EXPECT_EQ(WaitForProgram(program, 0ms, clock, {}), WaitResult::Ended);
}

TEST(ProgramStart, ArgumentsArriveLiterallyWithoutAShell) {
  test::TempFolder folder;
  const std::string script = WriteScript(folder, "record args.sh",
                                         "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.txt\"\n");
  const std::string trap = "$(touch " + (folder / "ran") + ")";
  const std::vector<std::string> arguments = {"two words", "\"quoted\"", "it's", "a;b", trap,
                                              "`id`",      "$HOME",      "*",    "",    "back\\slash"};
  SteadyClock clock;
  ProgramWait program = Start_Program(script, arguments, kProgramHidden, clock);
  ASSERT_EQ(CheckProgram(program).result, WaitResult::Ended);
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(test::ReadFile(folder / "args.txt"), expected);
  EXPECT_NE(::access((folder / "ran").c_str(), F_OK), 0);
}

TEST(ProgramStart, ProgramThatCannotStartGivesTheReasonAndIsNotWaitedFor) {
  test::TempFolder folder;
  test::WriteFile(folder / "not executable", "#!/bin/sh\n");
  struct Case {
    std::string path;
    int error;
  };
  for (const Case& c : {Case{folder / "missing", ENOENT}, Case{folder / "not executable", EACCES},
                        Case{folder.path(), EACCES}, Case{"", ENOENT}}) {
    test::FakeClock clock;
    int calls = 0;
    ProgramWait program = StartProgram(c.path, {}, kProgramShown);
    EXPECT_FALSE(program.Started());
    EXPECT_EQ(program.Reason(), std::strerror(c.error)) << c.path;
    EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, [&] { ++calls; }), WaitResult::NotStarted);
    ProgramWait waited = Start_Program(c.path, {}, kProgramHidden, clock, [&] { ++calls; });
    const ProgramOutcome outcome = CheckProgram(waited);
    EXPECT_EQ(outcome.result, WaitResult::NotStarted);
    EXPECT_EQ(outcome.reason, std::strerror(c.error));
    EXPECT_EQ(clock.Elapsed(), 0ms);
    EXPECT_EQ(calls, 0);
  }
}

TEST(ProgramStart, EndKeepsTheExitCodeAsAShellShowsIt) {
  test::TempFolder folder;
  struct Case {
    const char* body;
    int exitCode;
  };
  for (const Case& c :
       {Case{"exit 0\n", 0}, Case{"exit 3\n", 3}, Case{"exit 255\n", 255}, Case{"kill -KILL $$\n", 128 + SIGKILL}}) {
    SteadyClock clock;
    ProgramWait program = Start_Program(WriteScript(folder, "end.sh", c.body), {}, kProgramHidden, clock);
    const ProgramOutcome outcome = CheckProgram(program);
    EXPECT_EQ(outcome.result, WaitResult::Ended) << c.body;
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.body;
    EXPECT_EQ(program.ExitCode(), c.exitCode) << c.body;
  }
}

TEST(ProgramStart, ArgumentWithNulIsRefusedRatherThanCut) {
  ProgramWait program = StartProgram("/bin/true", {std::string("a\0b", 3)}, kProgramShown);
  EXPECT_FALSE(program.Started());
  EXPECT_NE(program.Reason().find("NUL"), std::string::npos);
}

TEST(ProgramStart, WaitGivesUpAfterTheLimitAndLeavesTheProgramRunning) {
  test::FakeClock clock;
  int calls = 0;
  const auto realStart = std::chrono::steady_clock::now();
  ProgramWait program = StartProgram("/bin/sleep", {"30"}, kProgramHidden);
  ASSERT_TRUE(program.Started()) << program.Reason();
  KillAtEnd kill{program.ProcessId()};
  EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, [&] { ++calls; }), WaitResult::StillRunning);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, 5s);
  EXPECT_EQ(clock.Elapsed(), kProgramWaitLimit);
  EXPECT_EQ(calls, kProgramWaitLimit / kProgramPollStep);
  EXPECT_EQ(WaitForProgram(program, 0ms, clock, {}), WaitResult::StillRunning);

  // A later look never waits, and sees the end when it has come.
  EXPECT_EQ(CheckProgram(program).result, WaitResult::StillRunning);
  EXPECT_EQ(clock.Elapsed(), kProgramWaitLimit);
  ASSERT_EQ(::kill(static_cast<pid_t>(program.ProcessId()), SIGTERM), 0);
  ProgramOutcome outcome;
  for (const auto until = std::chrono::steady_clock::now() + 5s;
       outcome.result != WaitResult::Ended && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(1ms);
    outcome = CheckProgram(program);
  }
  ASSERT_EQ(outcome.result, WaitResult::Ended);
  kill.pid = -1;
  EXPECT_EQ(outcome.exitCode, 128 + SIGTERM);
}

TEST(ProgramStart, ProgramLeftRunningIsReapedWhenItEndsLater) {
  test::FakeClock clock;
  std::int64_t pid = -1;
  {
    ProgramWait program = StartProgram("/bin/sleep", {"30"}, kProgramHidden);
    ASSERT_TRUE(program.Started()) << program.Reason();
    pid = program.ProcessId();
    ASSERT_EQ(WaitForProgram(program, 100ms, clock, {}), WaitResult::StillRunning);
  }
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  EXPECT_TRUE(GoneWithin(pid, 5s));
}

// Runs a script that talks to whatever terminal it has, while our input is a
// file holding one line and our output and errors go to another file.
class ProgramStartTerminal : public testing::Test {
 protected:
  struct Seen {
    std::string ourOutput;
    std::string recorded;  // the line it read (or "eof"), then its session
    std::int64_t pid = -1;
  };

  Seen Run(std::uint8_t tipo) {
    const std::string script =
        WriteScript(folder_, "talk.sh",
                    "echo to-output\necho to-errors >&2\n"
                    "if read -r line; then echo \"$line\"; else echo eof; fi > \"${0%/*}/seen.txt\"\n"
                    "read -r _ _ _ _ _ sid _ < /proc/$$/stat; echo \"$sid\" >> \"${0%/*}/seen.txt\"\n");
    test::WriteFile(folder_ / "input.txt", "typed\n");
    std::fflush(nullptr);
    const int saved[3] = {::dup(0), ::dup(1), ::dup(2)};
    const int input = ::open((folder_ / "input.txt").c_str(), O_RDONLY);
    const int output = ::open((folder_ / "output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(input, 0);
    ::dup2(output, 1);
    ::dup2(output, 2);
    SteadyClock clock;
    ProgramWait program = StartProgram(script, {}, tipo);
    const WaitResult result = WaitForProgram(program, kProgramWaitLimit, clock, {});
    for (int fd = 0; fd < 3; ++fd) {
      ::dup2(saved[fd], fd);
      ::close(saved[fd]);
    }
    ::close(input);
    ::close(output);
    EXPECT_EQ(result, WaitResult::Ended);
    return {test::ReadFile(folder_ / "output.txt"), test::ReadFile(folder_ / "seen.txt"), program.ProcessId()};
  }

  const std::string ourSession_ = std::to_string(::getsid(0));
  test::TempFolder folder_;
};

TEST_F(ProgramStartTerminal, HiddenProgramGetsNoInputNoOutputAndItsOwnSession) {
  const Seen seen = Run(kProgramHidden);
  EXPECT_EQ(seen.ourOutput, "");
  EXPECT_EQ(seen.recorded, "eof\n" + std::to_string(seen.pid) + "\n");
}

TEST_F(ProgramStartTerminal, AnyNonZeroModeHides) { EXPECT_EQ(Run(255).ourOutput, ""); }

TEST_F(ProgramStartTerminal, ShownProgramSharesOurTerminal) {
  const Seen seen = Run(kProgramShown);
  EXPECT_EQ(seen.ourOutput, "to-output\nto-errors\n");
  EXPECT_EQ(seen.recorded, "typed\n" + ourSession_ + "\n");
}

TEST(ProgramStart, BetweenIsCalledWhileWaiting) {
  test::TempFolder folder;
  const std::string script = WriteScript(folder, "short.sh", "sleep 0.05\n");
  SteadyClock clock;
  int calls = 0;
  ProgramWait program = Start_Program(script, {}, kProgramHidden, clock, [&] { ++calls; });
  EXPECT_EQ(CheckProgram(program).result, WaitResult::Ended);
  EXPECT_GE(calls, 2);
}

}  // namespace
}  // namespace rudoridavu
