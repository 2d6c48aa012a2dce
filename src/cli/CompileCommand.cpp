#include "app/RealText.h"
#include "cli/CliCommon.h"
#include "cli/ProjectFiles.h"
#include "compiler/CompileProject.h"

namespace rudoridavu::cli {
namespace {

constexpr int kBanksCreatedErrorSlot = 44;

// Compiles and writes the four bank files as "Update Device" does.
int RunCompile(CliContext& context, const std::string& projectDir) {
  if (!ProjectFolderFound(projectDir)) return kFileError;
  CompileResult result = CompileProject(ParGenPathIn(projectDir), BACnetAccessPathIn(projectDir), ListDecimalSeparator());
  if (!result.Compiled()) {
    PrintError(result.error);
    return kFileError;
  }
  BankFilesReport report = WriteBankFiles(projectDir, result.images);

  Json files = Json::object();
  for (const BankFileWrite& file : report.files) files[file.name] = file.size;
  PrintJson(Json{{"bank_type", result.bankType}, {"rows", result.rowCount}, {"files", std::move(files)}});

  for (const BankFileWrite& file : report.files) {
    if (!file.written) PrintError(file.error);
  }
  if (!BankTypeAccepted(result.bankType)) {
    PrintError(context.texts[kBanksCreatedErrorSlot]);
    return kBankTypeOut;
  }
  return report.AllWritten() ? kSuccess : kFileError;
}

}  // namespace

void AddCompileCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto projectDir = std::make_shared<std::string>();
  CLI::App* parser = app.add_subcommand("compile", "Compile the configuration into the four bank files under bin/");
  parser->add_option("PROJECT_DIR", *projectDir, "Configuration folder")->required();
  commands.push_back({parser, [&context, projectDir] { return RunCompile(context, *projectDir); }});
}

}  // namespace rudoridavu::cli
