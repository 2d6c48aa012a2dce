#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "i18n/LanguageFile.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

namespace rudoridavu {

// The language page shows six languages at a time, in two columns of three.
inline constexpr int kLanguageSlots = 6;

// The language files offered for choice: the writable files of languageDir
// ending in ".lng" in any case, in the user's alphabetical order without
// regard to case (NameOrder). Empty when the folder cannot be read.
std::vector<std::string> FindLanguageFiles(const std::string& languageDir);

// The language a file stands for: its name without the ".lng" ending.
std::string LanguageNameOf(const std::string& fileName);

// How many pages the languages fill: 0 for none.
int LanguagePageCount(std::size_t languageCount);

// The list position of slot (1 to 6) on page (from 1).
std::size_t LanguageListIndex(int page, int slot);

// What one page of the language list shows. With no languages at all there
// is nothing to page through: no page label, no paging buttons, but the notice
// that the folder holds no language file.
struct LanguagePage {
  int page = 1;
  int pages = 0;
  bool showPageLabel = false;
  bool showPrevious = false;
  bool showNext = false;
  bool showNoLanguages = false;
  std::vector<std::string> names;  // one per shown slot, slot 1 first; at most six
};
LanguagePage DescribeLanguagePage(const std::vector<std::string>& languageFiles, int page);

// Paging: the neighbouring page, or the same page at either end.
int NextLanguagePage(int page, int pages);
int PreviousLanguagePage(int page);

// The flag shown beside a language: its own picture, else the common default
// flag, each ending in ".bmp" in any case; empty when neither file exists.
std::string FlagPicturePath(const std::string& languageDir, const std::string& languageName);

std::string SelectedLanguageText(const StringTable& texts, const std::string& languageInUse);
std::string LanguagePageText(const StringTable& texts, int page, int pages);
std::string NoLanguageFilesText(const StringTable& texts, const std::string& languageDir);
std::string LanguageChangeQuestion(const StringTable& texts, const std::string& from, const std::string& to);

// Loads a newly chosen language into the table while LanguageName keeps the
// stored choice; it only changes when the options are confirmed.
FileLoad LoadChosenLanguage(Workspace& workspace, StringTable& texts, const std::string& languageName);

// Which connection controls may be used for the ticks of the two internet
// check boxes. The update box keeps its tick while it is disabled.
struct ConnectionControls {
  bool updateEnabled = false;
  bool checkButtonEnabled = false;
};
ConnectionControls ConnectionControlsFor(bool internetTicked, bool updateTicked);

// The choices of the options window, handed to the workspace on OK.
struct SoftOptionsChoice {
  std::string languageName;
  bool internetEnabled = false;
  bool updateCheckEnabled = false;
  bool enterMovesToNextCell = false;
  bool autoSizeOnDoubleClick = false;
};
void ApplySoftOptions(Workspace& workspace, const SoftOptionsChoice& choice);

}  // namespace rudoridavu
