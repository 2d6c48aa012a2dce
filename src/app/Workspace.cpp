/*
 * Prepares and saves the state kept for one application folder. StartUp goes through folders,
 * settings, language texts, open configuration and file paths in that order, because later steps
 * use what earlier ones set. Trouble with the settings or language file becomes a notice in the
 * report, and the start-up carries on.
 */
#include "app/Workspace.h"

#include "i18n/LanguageFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextTrim.h"

namespace rudoridavu {
// AppDir is declared before the other folders, so it is already filled when they are joined from
// it.
Workspace::Workspace(std::string appDir)
    : AppDir(std::move(appDir)),
      MasterDir(JoinPath(AppDir, "MASTER")),
      ProjectsDir(JoinPath(AppDir, "PROJECTS")),
      LanguageDir(JoinPath(AppDir, "LANGUAGE")) {
  Set_Files();
}

std::string Workspace::SettingsFilePath() const { return JoinPath(AppDir, kSettingsFileName); }

StartUpReport Workspace::StartUp(StringTable& texts) {
  StartUpReport report;
  MakeFolders();
  ActiveProjectName.clear();
  ReadSettings(report);
  if (IsBlank(EdeFilePath)) EdeFilePath.clear();

  LanguageLoadResult language = LoadLanguage(texts, LanguageDir, LanguageName);
  if (!language.fileRead) report.notices.push_back(language.error);

  ChooseOpenConfiguration();
  Set_Files();
  RowClipboard.clear();
  return report;
}

void Workspace::MakeFolders() {
  // One level each; a failure shows later, where a file in that folder is used.
  for (const std::string* folder : {&MasterDir, &ProjectsDir, &LanguageDir}) {
    if (!FolderExists(*folder)) MakeFolder(*folder);
  }
}

void Workspace::ReadSettings(StartUpReport& report) {
  const std::string path = SettingsFilePath();
  SettingsRead read = ReadSettingsFile(path);
  if (read.state == SettingsFileState::Failed) {
    // Keep what the user had: the next save would otherwise replace it with defaults.
    std::string error;
    std::string kept = path + ".bad";
    if (RenameFile(path, kept, error)) {
      report.notices.push_back(read.error + "; the file was kept as " + kept + " and the defaults are used");
    } else {
      report.notices.push_back(read.error + "; the defaults are used (" + error + ")");
    }
  }
  if (read.state == SettingsFileState::Missing) ActiveProjectDir.clear();
  // The copy also runs after a missing or failed read, so read.settings must hold usable values
  // then too.
  const StoredSettings& stored = read.settings;
  ActiveProjectName = stored.projectName;
  LastIpAddress = stored.lastIpAddress;
  LanguageName = stored.languageName;
  InternetEnabled = stored.internetEnabled;
  UpdateCheckEnabled = stored.updateCheckEnabled;
  EdeFilePath = stored.edeFilePath;
}

// If the name does not fit, name and folder are cleared together, which makes IsConfigurationOpen
// false. EdeFilePath is filled only when blank, so a remembered path survives.
void Workspace::ChooseOpenConfiguration() {
  // The remembered name must still be one folder of PROJECTS.
  if (IsPlainFileName(ActiveProjectName) && FolderExists(JoinPath(ProjectsDir, ActiveProjectName))) {
    ActiveProjectDir = JoinPath(ProjectsDir, ActiveProjectName);
    if (IsBlank(EdeFilePath)) EdeFilePath = ActiveProjectDir;
  } else {
    ActiveProjectName.clear();
    ActiveProjectDir.clear();
    if (IsBlank(EdeFilePath)) EdeFilePath = ProjectsDir;
  }
}

// The paths are stored, not worked out on demand, so this must run again after ActiveProjectDir
// changes.
void Workspace::Set_Files() {
  for (std::size_t i = 0; i < kSectionFileNames.size(); ++i) {
    ProjectFiles[i] = JoinPath(ActiveProjectDir, kSectionFileNames[i]);
  }
}

// ActiveProjectDir is not written; the next StartUp rebuilds it from the project name.
bool Workspace::Save_Setting(std::string& error) const {
  StoredSettings stored;
  stored.projectName = ActiveProjectName;
  stored.lastIpAddress = LastIpAddress;
  stored.languageName = LanguageName;
  stored.internetEnabled = InternetEnabled;
  stored.updateCheckEnabled = UpdateCheckEnabled;
  stored.edeFilePath = EdeFilePath;
  return ReplaceFileAtomically(SettingsFilePath(), SettingsFileText(stored), error);
}

}  // namespace rudoridavu
