#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace rudoridavu {

// How long Start_Program waits for a program, and how often it looks.
inline constexpr std::chrono::milliseconds kProgramWaitLimit{150000};
inline constexpr std::chrono::milliseconds kProgramPollStep{10};

// The show mode of a started program: 0 shows it, any other value hides it.
inline constexpr std::uint8_t kProgramShown = 0;
inline constexpr std::uint8_t kProgramHidden = 1;

enum class WaitResult { Ended, StillRunning, NotStarted };

// How a started program stands, as plain values for the one who reports it.
struct ProgramOutcome {
  WaitResult result = WaitResult::NotStarted;
  std::string reason;           // NotStarted: why ("No such file or directory")
  std::optional<int> exitCode;  // Ended: its exit code, when the system could tell it
};

// A started program, or the reason it could not be started. Dropping the
// handle of a program that still runs leaves the program running; it is
// reaped in the background whenever it ends.
class ProgramWait {
 public:
  ProgramWait() = default;
  ~ProgramWait();
  ProgramWait(ProgramWait&& other) noexcept;
  ProgramWait& operator=(ProgramWait&& other) noexcept;
  ProgramWait(const ProgramWait&) = delete;
  ProgramWait& operator=(const ProgramWait&) = delete;

  bool Started() const { return process_ >= 0; }
  // Why the program could not be started; empty when it started.
  const std::string& Reason() const { return reason_; }
  // The system's id of the started program; -1 when it did not start.
  std::int64_t ProcessId() const { return process_; }
  // Known once a wait or a check has seen the program end. A program ended by
  // a signal gives 128 and the signal's number, as a shell shows it.
  std::optional<int> ExitCode() const { return exitCode_; }

 private:
  friend ProgramWait StartProgram(const std::string&, const std::vector<std::string>&, std::uint8_t);
  friend ProgramOutcome CheckProgram(ProgramWait&);

  void HandOver() noexcept;

  std::int64_t process_ = -1;
  bool ended_ = false;
  std::optional<int> exitCode_;
  std::string reason_;
};

// Starts the program file at path directly, with arguments passed one by one
// and never read by a shell, in the current folder. Hidden (tipo other than 0)
// means without our terminal: no input, output going nowhere, a session of its
// own. A program that cannot be started comes back not Started with the reason.
ProgramWait StartProgram(const std::string& path, const std::vector<std::string>& arguments, std::uint8_t tipo);

// Looks once whether the program has ended, without waiting.
ProgramOutcome CheckProgram(ProgramWait& program);

// Waits until the program ends or limit has passed on clock, looking every
// kProgramPollStep and calling between after each pause (a window paints
// there). StillRunning leaves the program running; NotStarted waits for nothing.
WaitResult WaitForProgram(ProgramWait& program, std::chrono::milliseconds limit, Clock& clock,
                          const std::function<void()>& between);

// Starts NomeSW with the arguments Parameter (the update tool takes none) and
// waits for it at most kProgramWaitLimit; a program that cannot be started is
// not waited for. The handle tells how it went and holds a program still running.
ProgramWait Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, std::uint8_t tipo,
                          Clock& clock, const std::function<void()>& between = {});

}  // namespace rudoridavu
