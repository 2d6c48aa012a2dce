#include "update/UpdateToolReport.h"

namespace rudoridavu {

std::string UpdateToolFault(const StringTable& texts, const std::string& tool, const ProgramOutcome& outcome) {
  switch (outcome.result) {
    case WaitResult::NotStarted:
      return texts.Fill(Msg::UpdateToolNotStarted, {tool, outcome.reason});
    case WaitResult::Ended:
      if (outcome.exitCode.value_or(0) == 0) return {};
      return texts.Fill(Msg::UpdateToolExitCode, {std::to_string(*outcome.exitCode)});
    case WaitResult::StillRunning:
      break;
  }
  return {};
}

std::string FirmwareMissingText(const StringTable& texts, const std::string& masterDir,
                                const std::vector<std::string>& missing) {
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  return texts.Fill(Msg::FirmwareMissing, {masterDir, names});
}

}  // namespace rudoridavu
