#include "update/UpdateToolReport.h"

#include <chrono>
#include <utility>

namespace rudoridavu {
namespace {

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

UpdateToolVerdict UpdateToolRunVerdict(const StringTable& texts, const std::string& tool,
                                       const ProgramOutcome& outcome) {
  switch (outcome.result) {
    case WaitResult::NotStarted:
      return {UpdateToolEnd::Failed, texts.Fill(Msg::UpdateToolNotStarted, {tool, outcome.reason})};
    case WaitResult::StillRunning: {
      const auto waited = std::chrono::duration_cast<std::chrono::seconds>(kProgramWaitLimit);
      return {UpdateToolEnd::LeftRunning,
              texts.Fill(Msg::UpdateToolLeftRunning, {tool, std::to_string(waited.count())})};
    }
    case WaitResult::Ended:
      break;
  }
  if (outcome.exitCode.value_or(0) == 0) return {UpdateToolEnd::Succeeded, texts[Msg::UpdateToolSucceeded]};
  return {UpdateToolEnd::Failed, texts.Fill(Msg::UpdateToolExitCode, {std::to_string(*outcome.exitCode)})};
}

Outcome UpdateToolRun(const StringTable& texts, const std::string& tool, const ProgramOutcome& outcome) {
  UpdateToolVerdict verdict = UpdateToolRunVerdict(texts, tool, outcome);
  if (verdict.end == UpdateToolEnd::Failed) return Outcome::Failure(std::move(verdict.text));
  return Outcome::Success();
}

std::string FirmwareMissingText(const StringTable& texts, const std::string& masterDir,
                                const std::vector<std::string>& missing) {
  return texts.Fill(Msg::FirmwareMissing, {masterDir, JoinedNames(missing)});
}

std::string BankFilesMissingText(const StringTable& texts, const std::string& bankFolder,
                                 const std::vector<std::string>& missing) {
  return texts.Fill(Msg::BankFilesMissing, {bankFolder, JoinedNames(missing)});
}

std::string BankFilesNotOneSetText(const StringTable& texts, const std::string& bankFolder,
                                   const std::vector<std::string>& outside) {
  return texts.Fill(Msg::BankFilesNotOneSet, {bankFolder, JoinedNames(outside)});
}

std::string BankFilesRefusal(const StringTable& texts, const UpdateJob& job) {
  if (const std::vector<std::string> missing = MissingBankFiles(job); !missing.empty()) {
    return BankFilesMissingText(texts, BankFolder(job), missing);
  }
  if (const std::vector<std::string> others = BankFilesNotFiles(job); !others.empty()) {
    return texts.Fill(Msg::BankFilesNotFiles, {BankFolder(job), JoinedNames(others)});
  }
  if (const std::vector<std::string> outside = BankFilesOutsideTheSet(job); !outside.empty()) {
    return BankFilesNotOneSetText(texts, BankFolder(job), outside);
  }
  return {};
}

}  // namespace rudoridavu
