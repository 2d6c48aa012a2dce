#include "cli/CliCommon.h"
#include "i18n/LanguageFile.h"
#include "workspace/Workspace.h"

namespace rudoridavu::cli {
namespace {

struct StringsOptions {
  std::string appDir;
  std::string language = "English";
};

int RunStrings(CliContext& context, const StringsOptions& options) {
  std::string languageInEffect = "English";
  if (!options.appDir.empty()) {
    Workspace workspace(options.appDir);
    languageInEffect = options.language;
    FileLoad load = LoadLanguage(context.texts, workspace.LanguageDir, languageInEffect);
    if (load.state == FileState::Failed) PrintWarning(context.texts.Fill(Msg::LanguageFileUnreadable, {load.error}));
    // The global language file still has the last word over the loaded language.
    if (!context.ApplyLanguageFileOption()) return kFileError;
  }
  Json strings = Json::array();
  for (const std::string& text : context.texts.Texts()) strings.push_back(text);
  Json messages = Json::object();
  for (const AddedText& message : AddedTexts()) messages[message.key] = context.texts[message.id];
  PrintJson(Json{{"language", languageInEffect}, {"strings", std::move(strings)}, {"messages", std::move(messages)}});
  return kSuccess;
}

}  // namespace

void AddStringsCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto options = std::make_shared<StringsOptions>();
  CLI::App* parser =
      app.add_subcommand("strings", "Print the 3000 UI texts and the added messages as the start-up loads them");
  parser->add_option("--app-dir", options->appDir, "Application folder whose LANGUAGE folder holds the language files");
  parser->add_option("--language", options->language, "Language to load (default English)");
  commands.push_back({parser, [&context, options] { return RunStrings(context, *options); }});
}

}  // namespace rudoridavu::cli
