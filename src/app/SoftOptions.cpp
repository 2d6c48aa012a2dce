#include "app/SoftOptions.h"

#include <algorithm>

#include "platform/Folders.h"

namespace rudoridavu {
namespace {

constexpr const char* kLanguageFileEnding = ".lng";
constexpr const char* kDefaultFlag = "DefaultFlag.bmp";

unsigned char FoldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return FoldCase(a[i]) < FoldCase(b[i]);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal but for case keep one fixed order whatever the folder listed first.
  return a < b;
}

}  // namespace

std::vector<std::string> FindLanguageFiles(const std::string& languageDir) {
  std::vector<std::string> files = ListWritableFiles(languageDir, kLanguageFileEnding);
  std::sort(files.begin(), files.end(), LessIgnoringCase);
  return files;
}

std::string LanguageNameOf(const std::string& fileName) {
  const std::size_t ending = std::string(kLanguageFileEnding).size();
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
  shown.showPrevious = page != 1;
  // With no languages at all this is page 1 of 0, so Next stays shown; paging then goes nowhere.
  shown.showNext = page != shown.pages;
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
  std::string own = JoinPath(languageDir, languageName + ".bmp");
  if (FileExists(own)) return own;
  std::string common = JoinPath(languageDir, kDefaultFlag);
  if (FileExists(common)) return common;
  return {};
}

std::string SelectedLanguageText(const StringTable& texts, const std::string& languageInUse) {
  return texts[304] + languageInUse;
}

std::string LanguagePageText(const StringTable& texts, int page, int pages) {
  return texts[305] + std::to_string(page) + texts[306] + std::to_string(pages);
}

std::string LanguageChangeQuestion(const StringTable& texts, const std::string& from, const std::string& to) {
  return texts[316] + from + texts[317] + to + texts[318];
}

LanguageLoadResult LoadChosenLanguage(Workspace& workspace, StringTable& texts, const std::string& languageName) {
  const std::string stored = workspace.LanguageName;
  workspace.LanguageName = languageName;
  LanguageLoadResult result = LoadLanguage(texts, workspace.LanguageDir, workspace.LanguageName);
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
