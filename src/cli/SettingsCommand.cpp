#include "cli/CliCommon.h"
#include "platform/Folders.h"
#include "workspace/Workspace.h"

namespace rudoridavu::cli {
namespace {

struct SettingsOptions {
  std::string appDir;
  bool save = false;
};

int RunSettings(CliContext& context, const SettingsOptions& options) {
  if (!FolderExists(options.appDir)) {
    PrintError(options.appDir + ": no such folder");
    return kFileError;
  }
  Workspace workspace(options.appDir);
  // Showing the settings changes no file: a malformed one is reported and left where it is.
  StartUpOptions startUp;
  startUp.malformedSettings = options.save ? MalformedSettings::SetAside : MalformedSettings::LeaveAlone;
  StartUpReport report = workspace.StartUp(context.texts, startUp);
  for (const std::string& notice : report.notices) PrintWarning(notice);

  PrintJson(Json{
      {"ActiveProjectName", workspace.ActiveProjectName},
      {"ActiveProjectDir", workspace.ActiveProjectDir},
      {"LastIpAddress", workspace.LastIpAddress},
      {"LanguageName", workspace.LanguageName},
      {"InternetEnabled", workspace.InternetEnabled},
      {"UpdateCheckEnabled", workspace.UpdateCheckEnabled},
      {"EdeFilePath", workspace.EdeFilePath},
      {"UpdateTimerEnabled", workspace.UpdateTimerWanted()},
  });

  if (options.save) {
    std::string error;
    if (!workspace.Save_Setting(error)) {
      PrintError(error);
      return kFileError;
    }
  }
  return kSuccess;
}

}  // namespace

void AddSettingsCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto options = std::make_shared<SettingsOptions>();
  CLI::App* parser = app.add_subcommand("settings", "Run the start-up's workspace steps and print the settings");
  parser->add_option("APP_DIR", options->appDir, "Application folder")->required();
  parser->add_flag("--save", options->save, "Then write the settings file as closing the main window does");
  commands.push_back({parser, [&context, options] { return RunSettings(context, *options); }});
}

}  // namespace rudoridavu::cli
