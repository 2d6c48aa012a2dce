// A language file over the default texts, then every added message filled in
// as the windows show it; the translators' check of the same file, which must
// read it as the loader does.
#include "FuzzInput.h"
#include "i18n/LanguageCheck.h"
#include "i18n/LanguageFile.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StringTable table = fuzz::DefaultTexts();
  ApplyLanguageBytes(table, fuzz::BytesOf(data, size));
  fuzz::Require(table.StringTableSize() == StringTable::kSlotCount, "a language file keeps the slot count");
  fuzz::Require(table.Texts().size() == static_cast<std::size_t>(StringTable::kSlotCount),
                "a language file adds no slot");
  for (std::size_t i = 0; i < kAddedTextCount; ++i) table.Fill(static_cast<Msg>(i), {"first", "second", "third"});

  const StringTable defaults = fuzz::DefaultTexts();
  const std::vector<LanguageFinding> findings = CheckLanguageBytes(fuzz::BytesOf(data, size));
  for (const LanguageFinding& finding : findings) {
    if (finding.kind == LanguageFindingKind::Untranslated && finding.slot >= 0) {
      fuzz::Require(table[finding.slot] == defaults[finding.slot], "an untranslated slot keeps its English text");
    }
  }
  fuzz::Require(LanguageCheckReport("fuzz.lng", findings, table).size() == findings.size() + 1,
                "the report has a line per finding and the summary");
  return 0;
}
