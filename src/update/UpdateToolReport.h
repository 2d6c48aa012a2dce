#pragma once

#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "platform/ProgramStart.h"

namespace rudoridavu {

// What the user is told after the update tool at tool was started: why it did
// not start, or the exit code it ended with. Empty when it ended with 0 or is
// still running after the wait.
std::string UpdateToolFault(const StringTable& texts, const std::string& tool, const ProgramOutcome& outcome);

// The refusal that names the firmware images missing from masterDir.
std::string FirmwareMissingText(const StringTable& texts, const std::string& masterDir,
                                const std::vector<std::string>& missing);

// The refusal that names the bank files missing from bankFolder.
std::string BankFilesMissingText(const StringTable& texts, const std::string& bankFolder,
                                 const std::vector<std::string>& missing);

}  // namespace rudoridavu
