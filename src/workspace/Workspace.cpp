#include "workspace/Workspace.h"

#include "i18n/LanguageFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "text/TextTrim.h"

namespace rudoridavu {
Workspace::Workspace(std::string appDir)
    : AppDir(std::move(appDir)),
      MasterDir(JoinPath(AppDir, "MASTER")),
      ProjectsDir(JoinPath(AppDir, "PROJECTS")),
      LanguageDir(JoinPath(AppDir, "LANGUAGE")) {
  Set_Files();
}

std::string Workspace::SettingsFilePath() const { return JoinPath(AppDir, kSettingsFileName); }

StartUpReport Workspace::StartUp(StringTable& texts, const StartUpOptions& options) {
  MakeFolders();
  ActiveProjectName.clear();
  const std::optional<PendingNotice> settingsNotice = ReadSettings(options);
  if (IsBlank(EdeFilePath)) EdeFilePath.clear();

  FileLoad language = LoadLanguage(texts, LanguageDir, LanguageName);
  StartUpReport report;
  if (settingsNotice) {
    report.notices.push_back(texts.Fill(settingsNotice->message, {settingsNotice->first, settingsNotice->second}));
  }
  if (language.state == FileState::Failed) {
    report.notices.push_back(texts.Fill(Msg::LanguageFileUnreadable, {language.error}));
  }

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

std::optional<Workspace::PendingNotice> Workspace::ReadSettings(const StartUpOptions& options) {
  settingsFileHeldBack_ = false;
  SettingsRead read = ReadSettingsFile(SettingsFilePath());
  std::optional<PendingNotice> notice;
  if (read.load.state == FileState::Failed) notice = DealWithMalformedSettings(read.load.error, options);
  if (read.load.state == FileState::Missing) ActiveProjectDir.clear();
  const StoredSettings& stored = read.settings;
  ActiveProjectName = stored.projectName;
  LastIpAddress = stored.lastIpAddress;
  LanguageName = stored.languageName;
  InternetEnabled = stored.internetEnabled;
  UpdateCheckEnabled = stored.updateCheckEnabled;
  EdeFilePath = stored.edeFilePath;
  return notice;
}

std::optional<Workspace::PendingNotice> Workspace::DealWithMalformedSettings(const std::string& parseError,
                                                                             const StartUpOptions& options) {
  if (options.malformedSettings == MalformedSettings::LeaveAlone) {
    settingsFileHeldBack_ = true;
    return PendingNotice{Msg::SettingsDefaultsUsed, parseError, {}};
  }
  // Keep what the user had: the next save would otherwise replace it with defaults.
  const SettingsKeep keep = KeepMalformedSettingsFile(SettingsFilePath(), options.moveFile);
  if (keep.kept) return PendingNotice{Msg::SettingsKeptAs, parseError, keep.keptAs};
  settingsFileHeldBack_ = true;
  return PendingNotice{Msg::SettingsNotKept, parseError, keep.error};
}

void Workspace::ChooseOpenConfiguration() {
  // The remembered name must still be one folder of PROJECTS.
  if (IsPlainFileName(ActiveProjectName) && FolderExists(JoinPath(ProjectsDir, ActiveProjectName))) {
    ActiveProjectDir = JoinPath(ProjectsDir, ActiveProjectName);
    if (IsBlank(EdeFilePath)) EdeFilePath = AbsolutePath(ActiveProjectDir);
  } else {
    ActiveProjectName.clear();
    ActiveProjectDir.clear();
    if (IsBlank(EdeFilePath)) EdeFilePath = AbsolutePath(ProjectsDir);
  }
}

void Workspace::Set_Files() {
  // With no configuration open there is no project file: an empty path, never one at the root.
  for (std::size_t i = 0; i < kSectionFileNames.size(); ++i) {
    ProjectFiles[i] = ActiveProjectDir.empty() ? std::string() : JoinPath(ActiveProjectDir, kSectionFileNames[i]);
  }
}

bool Workspace::Save_Setting(std::string& error) const {
  // The start-up told the user that this run leaves the malformed file as it is.
  if (settingsFileHeldBack_) return true;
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
