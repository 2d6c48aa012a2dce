#pragma once

#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "platform/Outcome.h"
#include "platform/ProgramStart.h"
#include "update/UpdateJob.h"

namespace rudoridavu {

// How a run of the update tool ended, as the user is told.
enum class UpdateToolEnd { Failed, LeftRunning, Succeeded };
struct UpdateToolVerdict {
  UpdateToolEnd end = UpdateToolEnd::Failed;
  std::string text;
};

// What the user is told of the run of the update tool at tool: that it did
// not start (why) or ended with an exit code other than 0 (which); that it is
// still running after the wait, left running with its result unknown; or that
// it ended with 0.
UpdateToolVerdict UpdateToolRunVerdict(const StringTable& texts, const std::string& tool,
                                       const ProgramOutcome& outcome);

// How the run of the update tool at tool went: failed, with what the user is
// told, when it did not start or ended with an exit code other than 0; ok when
// it ended with 0 or is still running after the wait.
Outcome UpdateToolRun(const StringTable& texts, const std::string& tool, const ProgramOutcome& outcome);

// The refusal that names the firmware images missing from masterDir.
std::string FirmwareMissingText(const StringTable& texts, const std::string& masterDir,
                                const std::vector<std::string>& missing);

// The refusal that names the bank files missing from bankFolder.
std::string BankFilesMissingText(const StringTable& texts, const std::string& bankFolder,
                                 const std::vector<std::string>& missing);

// The refusal that names the bank files of bankFolder that do not belong to its set.
std::string BankFilesNotOneSetText(const StringTable& texts, const std::string& bankFolder,
                                   const std::vector<std::string>& outside);

// Why the bank files of a job may not go to the device: the first of those
// missing, those that are not files, and those that do not belong to the last
// compile, each named in job order; empty when they may go.
std::string BankFilesRefusal(const StringTable& texts, const UpdateJob& job);

}  // namespace rudoridavu
