#include "app/SoftOptions.h"

#include <algorithm>
#include <cstring>

#include "platform/Folders.h"
#include "platform/NameOrder.h"

namespace rudoridavu {
namespace {

constexpr const char* kFlagEnding = ".bmp";
constexpr const char* kDefaultFlag = "DefaultFlag";

}  // namespace

std::vector<std::string> FindLanguageFiles(const std::string& languageDir) {
  std::vector<std::string> files = ListWritableFiles(languageDir, kLanguageFileEnding);
  const NameOrder order;
  std::sort(files.begin(), files.end(), [&order](const std::string& a, const std::string& b) {
    const std::string languageA = LanguageNameOf(a);
    const std::string languageB = LanguageNameOf(b);
    // "Deutsch.LNG" beside "Deutsch.lng" keeps one fixed place whatever the folder listed first.
    return languageA != languageB ? order(languageA, languageB) : a < b;
  });
  return files;
}

std::string LanguageNameOf(const std::string& fileName) {
  const std::size_t ending = std::strlen(kLanguageFileEnding);
  return fileName.size() > ending ? fileName.substr(0, fileName.size() - ending) : std::string();
}

int LanguagePageCount(std::size_t languageCount) {
  return static_cast<int>((languageCount + kLanguageSlots - 1) / kLanguageSlots);
}

std::size_t LanguageListIndex(int page, int slot) {
  return static_cast<std::size_t>(page - 1) * kLanguageSlots + static_cast<std::size_t>(slot - 1);
}

LanguagePage DescribeLanguagePage(const std::vector<std::string>& languageFiles, int page) {
  LanguagePage shown;
  shown.page = page;
  shown.pages = LanguagePageCount(languageFiles.size());
  shown.showNoLanguages = languageFiles.empty();
  shown.showPageLabel = !shown.showNoLanguages;
  shown.showPrevious = shown.showPageLabel && page != 1;
  shown.showNext = shown.showPageLabel && page != shown.pages;
  if (page < 1) return shown;
  for (int slot = 1; slot <= kLanguageSlots; ++slot) {
    const std::size_t index = LanguageListIndex(page, slot);
    if (index >= languageFiles.size()) break;
    shown.names.push_back(LanguageNameOf(languageFiles[index]));
  }
  return shown;
}

int NextLanguagePage(int page, int pages) { return pages >= page + 1 ? page + 1 : page; }

int PreviousLanguagePage(int page) { return page >= 2 ? page - 1 : page; }

std::string FlagPicturePath(const std::string& languageDir, const std::string& languageName) {
  // A flag beside "Deutsch.LNG" may well be "Deutsch.BMP": the ending counts in any case here too.
  std::string own = FindFileWithEnding(languageDir, languageName, kFlagEnding);
  if (!own.empty()) return own;
  return FindFileWithEnding(languageDir, kDefaultFlag, kFlagEnding);
}

std::string SelectedLanguageText(const StringTable& texts, const std::string& languageInUse) {
  return texts[304] + languageInUse;
}

std::string LanguagePageText(const StringTable& texts, int page, int pages) {
  return texts[305] + std::to_string(page) + texts[306] + std::to_string(pages);
}

std::string NoLanguageFilesText(const StringTable& texts, const std::string& languageDir) {
  return texts.Fill(Msg::NoLanguageFiles, {languageDir});
}

std::string LanguageChangeQuestion(const StringTable& texts, const std::string& from, const std::string& to) {
  return texts[316] + from + texts[317] + to + texts[318];
}

FileLoad LoadChosenLanguage(Workspace& workspace, StringTable& texts, const std::string& languageName) {
  const std::string stored = workspace.LanguageName;
  workspace.LanguageName = languageName;
  FileLoad result = LoadLanguage(texts, workspace.LanguageDir, workspace.LanguageName);
  workspace.LanguageName = stored;
  return result;
}

ConnectionControls ConnectionControlsFor(bool internetTicked, bool updateTicked) {
  ConnectionControls controls;
  controls.updateEnabled = internetTicked;
  controls.checkButtonEnabled = controls.updateEnabled && updateTicked;
  return controls;
}

void ApplySoftOptions(Workspace& workspace, const SoftOptionsChoice& choice) {
  workspace.LanguageName = choice.languageName;
  workspace.InternetEnabled = choice.internetEnabled;
  workspace.UpdateCheckEnabled = choice.updateCheckEnabled;
  workspace.EnterMovesToNextCell = choice.enterMovesToNextCell;
  workspace.AutoSizeOnDoubleClick = choice.autoSizeOnDoubleClick;
}

}  // namespace rudoridavu
