#include "cli/CliCommon.h"
#include "cli/ProjectFiles.h"
#include "comm/CommValidation.h"
#include "comm/ParGenFile.h"
#include "comm/SettingRanges.h"

namespace rudoridavu::cli {
namespace {

struct ParamsOptions {
  std::string projectDir;
  std::vector<std::string> assignments;
};

Json SettingsJson(const CommunicationParameters& parameters) {
  Json document = Json::object();
  for (std::size_t i = 0; i < std::size_t{kCommSettingCount}; ++i)
    document[CommSettings()[i].element] = parameters.values[i];
  return document;
}

// Reads ParGen.xml as the communication window loads it; false (reported) when
// the folder is missing or the file cannot be read or parsed.
bool LoadParameters(const std::string& projectDir, CommunicationParameters& parameters) {
  if (!ProjectFolderFound(projectDir)) return false;
  ParGenRead read = ReadParGen(ParGenPathIn(projectDir));
  if (read.load.state == FileState::Failed) {
    PrintError(read.load.error);
    return false;
  }
  parameters = read.parameters;
  return true;
}

// Lists and switches are kept as their plain number ("+1" is "1"); the rest as typed.
std::string KeptText(ValueForm form, const std::string& value) {
  return form == ValueForm::Text ? value : ListIndexText(value);
}

int RunShow(const ParamsOptions& options) {
  CommunicationParameters parameters;
  if (!LoadParameters(options.projectDir, parameters)) return kFileError;
  PrintJson(SettingsJson(parameters));
  return kSuccess;
}

int RunSet(CliContext& context, const ParamsOptions& options) {
  if (!ProjectFolderFound(options.projectDir)) return kFileError;
  const std::optional<ProjectLock> hold = HoldProjectForChange(context, options.projectDir);
  if (!hold) return kFileError;
  CommunicationParameters parameters;
  if (!LoadParameters(options.projectDir, parameters)) return kFileError;
  for (const std::string& assignment : options.assignments) {
    std::size_t equals = assignment.find('=');
    std::string name = assignment.substr(0, equals);
    std::optional<CommSetting> setting = CommSettingNamed(name);
    if (equals == std::string::npos || !setting) {
      PrintError("params set: unknown setting \"" + name +
                 "\" (expected NAME=VALUE with an element name of ParGen.xml)");
      return kUsage;
    }
    std::string value = assignment.substr(equals + 1);
    if (std::optional<std::string> refusal = SettingValueRefusal(*setting, value, context.texts)) {
      return PrintRefusal(*refusal);
    }
    parameters[*setting] = KeptText(CommSettings()[*setting].form, value);
  }
  if (std::optional<CheckFault> fault = Controllo_Dati(parameters, context.texts)) return PrintRefusal(fault->text);
  std::string error;
  if (!WriteParGen(ParGenPathIn(options.projectDir), parameters, error)) {
    PrintError(error);
    return kFileError;
  }
  PrintJson(SettingsJson(parameters));
  return kSuccess;
}

}  // namespace

void AddParamsCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  CLI::App* params = app.add_subcommand("params", "Show or change the communication settings (ParGen.xml)");
  params->require_subcommand(1);

  auto showOptions = std::make_shared<ParamsOptions>();
  CLI::App* show = params->add_subcommand("show", "Print the 40 settings as the communication window loads them");
  show->add_option("PROJECT_DIR", showOptions->projectDir, "Configuration folder")->required();
  commands.push_back({show, [showOptions] { return RunShow(*showOptions); }});

  auto setOptions = std::make_shared<ParamsOptions>();
  CLI::App* set = params->add_subcommand("set", "Change settings; ParGen.xml is written only when every check passes");
  set->add_option("PROJECT_DIR", setOptions->projectDir, "Configuration folder")->required();
  set->add_option("NAME=VALUE", setOptions->assignments, "Element name and its new text")->required();
  commands.push_back({set, [&context, setOptions] { return RunSet(context, *setOptions); }});
}

}  // namespace rudoridavu::cli
