#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  ASSERT_TRUE(program.Started()) << program.Error();
  EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, {}), WaitResult::Ended);
  EXPECT_NE(::kill(static_cast<pid_t>(program.ProcessId()), 0), 0);
  EXPECT_EQ(WaitForProgram(program, 0ms, clock, {}), WaitResult::Ended);
}

TEST(ProgramStart, ArgumentsArriveLiterallyWithoutAShell) {
  test::TempFolder folder;
  const std::string script = WriteScript(folder, "record args.sh",
                                         "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.txt\"\n");
  const std::string trap = "$(touch " + (folder / "ran") + ")";
  const std::vector<std::string> arguments = {"two words", "\"quoted\"", "it's", "a;b", trap, "`id`", "$HOME", "*",
                                              "", "back\\slash"};
  SteadyClock clock;
  ASSERT_EQ(Start_Program(script, arguments, kProgramHidden, clock), WaitResult::Ended);
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(test::ReadFile(folder / "args.txt"), expected);
  EXPECT_NE(::access((folder / "ran").c_str(), F_OK), 0);
}

TEST(ProgramStart, MissingProgramIsReportedAndNotWaitedFor) {
  test::TempFolder folder;
  test::WriteFile(folder / "not executable", "#!/bin/sh\n");
  for (const std::string& path : {folder / "missing", folder / "not executable", std::string()}) {
    test::FakeClock clock;
    int calls = 0;
    ProgramWait program = StartProgram(path, {}, kProgramShown);
    EXPECT_FALSE(program.Started());
    EXPECT_NE(program.Error().find("cannot start " + path), std::string::npos) << program.Error();
    EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, [&] { ++calls; }), WaitResult::NotStarted);
    EXPECT_EQ(Start_Program(path, {}, kProgramHidden, clock, [&] { ++calls; }), WaitResult::NotStarted);
    EXPECT_EQ(clock.Elapsed(), 0ms);
    EXPECT_EQ(calls, 0);
  }
}

TEST(ProgramStart, ArgumentWithNulIsRefusedRatherThanCut) {
  ProgramWait program = StartProgram("/bin/true", {std::string("a\0b", 3)}, kProgramShown);
  EXPECT_FALSE(program.Started());
  EXPECT_NE(program.Error().find("NUL"), std::string::npos);
}

TEST(ProgramStart, WaitGivesUpAfterTheLimitAndLeavesTheProgramRunning) {
  test::FakeClock clock;
  int calls = 0;
  const auto realStart = std::chrono::steady_clock::now();
  ProgramWait program = StartProgram("/bin/sleep", {"30"}, kProgramHidden);
  ASSERT_TRUE(program.Started()) << program.Error();
  KillAtEnd kill{program.ProcessId()};
  EXPECT_EQ(WaitForProgram(program, kProgramWaitLimit, clock, [&] { ++calls; }), WaitResult::StillRunning);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, 5s);
  EXPECT_EQ(clock.Elapsed(), kProgramWaitLimit);
  EXPECT_EQ(calls, kProgramWaitLimit / kProgramPollStep);
  EXPECT_EQ(WaitForProgram(program, 0ms, clock, {}), WaitResult::StillRunning);
}

TEST(ProgramStart, ProgramLeftRunningIsReapedWhenItEndsLater) {
  test::FakeClock clock;
  std::int64_t pid = -1;
  {
    ProgramWait program = StartProgram("/bin/sleep", {"30"}, kProgramHidden);
    ASSERT_TRUE(program.Started()) << program.Error();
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

TEST_F(ProgramStartTerminal, AnyNonZeroModeHides) {
  EXPECT_EQ(Run(255).ourOutput, "");
}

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
  EXPECT_EQ(Start_Program(script, {}, kProgramHidden, clock, [&] { ++calls; }), WaitResult::Ended);
  EXPECT_GE(calls, 2);
}

}  // namespace
}  // namespace rudoridavu
