#include "i18n/LanguageFile.h"

#include <optional>

#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kEntryMark = "STR";
constexpr std::string_view kMessageMark = "MSG_";
constexpr std::string_view kRemarkMark = "/#/";
constexpr std::string_view kPilcrow = "\xC2\xB6";  // U+00B6, quotes a text's outer blanks
constexpr const char* kFallbackLanguage = "English";

std::string_view DropLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The index stands between "STR" and the first "="; the one character just
// before the "=" is the separator and is not part of it.
int EntryIndex(std::string_view entry, std::size_t equalsAt) {
  std::string_view between = entry.substr(kEntryMark.size(), equalsAt - kEntryMark.size());
  return IntegerOr(TrimBlanks(DropLastCharacter(between)), -1);
}

// The text after the first "=": trimmed, cut at a remark, its outer blanks
// quoted by pilcrows. Nothing when it is empty: the entry then changes nothing.
std::optional<std::string_view> EntryText(std::string_view entry, std::size_t equalsAt) {
  std::string_view text = TrimBlanks(entry.substr(equalsAt + 1));
  if (std::size_t remark = text.find(kRemarkMark); remark != std::string_view::npos) {
    text = TrimBlanks(text.substr(0, remark));
  }
  // An entry left with nothing but a remark keeps the slot's text, as an empty entry does.
  if (text.empty()) return std::nullopt;
  if (text.substr(0, kPilcrow.size()) == kPilcrow) text.remove_prefix(kPilcrow.size());
  if (std::size_t quote = text.find(kPilcrow); quote != std::string_view::npos) {
    text = text.substr(0, quote);
  }
  return text;
}

// "MSG_KEY = text": an added message named by its key, with the same text rules as a slot's entry.
bool ApplyMessageLine(StringTable& table, std::string_view entry) {
  std::size_t equalsAt = entry.find('=');
  if (equalsAt == std::string_view::npos) return false;
  const std::optional<Msg> message = AddedTextByKey(TrimBlanks(entry.substr(0, equalsAt)));
  if (!message) return false;
  const std::optional<std::string_view> text = EntryText(entry, equalsAt);
  if (!text) return false;
  table.Set(*message, std::string(*text));
  return true;
}

}  // namespace

bool ApplyLanguageLine(StringTable& table, std::string_view line) {
  std::string_view entry = TrimBlanks(line);
  if (entry.substr(0, kMessageMark.size()) == kMessageMark) return ApplyMessageLine(table, entry);
  if (entry.substr(0, kEntryMark.size()) != kEntryMark) return false;
  std::size_t equalsAt = entry.find('=');
  if (equalsAt == std::string_view::npos) return false;

  int index = EntryIndex(entry, equalsAt);
  if (index < 0 || index >= table.StringTableSize()) return false;

  const std::optional<std::string_view> text = EntryText(entry, equalsAt);
  if (!text) return false;
  table.Set(index, std::string(*text));
  return true;
}

int ApplyLanguageText(StringTable& table, std::string_view text) {
  int applied = 0;
  for (const std::string& line : SplitLines(text)) {
    if (ApplyLanguageLine(table, line)) ++applied;
  }
  return applied;
}

int ApplyLanguageBytes(StringTable& table, std::string_view bytes) {
  return ApplyLanguageText(table, DecodeText(bytes).utf8);
}

bool LoadLanguageFile(StringTable& table, const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  ApplyLanguageBytes(table, bytes);
  return true;
}

std::string LanguageFilePath(const std::string& languageDir, const std::string& languageName) {
  std::string found = FindFileWithEnding(languageDir, languageName, kLanguageFileEnding);
  return found.empty() ? JoinPath(languageDir, languageName + kLanguageFileEnding) : found;
}

FileLoad LoadLanguage(StringTable& table, const std::string& languageDir, std::string& languageName) {
  table.LoadDefaultTexts();
  FileLoad result;
  // A name from the settings file that is not a plain file name never leaves the language folder.
  std::string path = IsPlainFileName(languageName) ? LanguageFilePath(languageDir, languageName) : std::string();
  if (!FileExists(path)) {
    languageName = kFallbackLanguage;
    path = LanguageFilePath(languageDir, languageName);
    if (!FileExists(path)) return result;
  }
  result.state = LoadLanguageFile(table, path, result.error) ? FileState::Loaded : FileState::Failed;
  return result;
}

}  // namespace rudoridavu
