#include "cli/CliCommon.h"
#include "cli/ProjectFiles.h"
#include "compiler/CompileProject.h"

namespace rudoridavu::cli {
namespace {

constexpr int kBanksCreatedErrorSlot = 44;

// Every file's size; when the set could not be written, every file as
// {"size", "written", "reason"} (the reason only for a file not written).
Json FilesJson(const BankFilesReport& report) {
  Json files = Json::object();
  for (const BankFileWrite& file : report.files) {
    if (report.AllWritten()) {
      files[file.name] = file.size;
      continue;
    }
    Json entry{{"size", file.size}, {"written", file.written}};
    if (!file.written) entry["reason"] = file.error;
    files[file.name] = std::move(entry);
  }
  return files;
}

// Compiles and writes the four bank files as "Update Device" does.
int RunCompile(CliContext& context, const std::string& projectDir) {
  if (!ProjectFolderFound(projectDir)) return kFileError;
  CompileResult result = CompileProject(ParGenPathIn(projectDir), BACnetAccessPathIn(projectDir));
  if (!result.Compiled()) {
    PrintError(result.error);
    return kFileError;
  }
  BankFilesReport report = WriteBankFiles(projectDir, result.images);
  PrintJson(Json{{"bank_type", result.bankType}, {"rows", result.rowCount}, {"files", FilesJson(report)}});

  // Files that could not be written outrank the bank type: the banks were not created.
  if (!report.AllWritten()) {
    for (const BankFileWrite& file : report.files) {
      if (!file.written) PrintError(file.error);
    }
    return kFileError;
  }
  if (!BankTypeAccepted(result.bankType)) {
    PrintError(context.texts[kBanksCreatedErrorSlot]);
    return kBankTypeOut;
  }
  return kSuccess;
}

}  // namespace

void AddCompileCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto projectDir = std::make_shared<std::string>();
  CLI::App* parser = app.add_subcommand("compile", "Compile the configuration into the four bank files under bin/");
  parser->add_option("PROJECT_DIR", *projectDir, "Configuration folder")->required();
  commands.push_back({parser, [&context, projectDir] { return RunCompile(context, *projectDir); }});
}

}  // namespace rudoridavu::cli
