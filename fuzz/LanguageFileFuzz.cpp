// A language file over the default texts, then every added message filled in
// as the windows show it.
#include "FuzzInput.h"
#include "i18n/LanguageFile.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StringTable table = fuzz::DefaultTexts();
  ApplyLanguageBytes(table, fuzz::BytesOf(data, size));
  fuzz::Require(table.StringTableSize() == StringTable::kSlotCount, "a language file keeps the slot count");
  fuzz::Require(table.Texts().size() == static_cast<std::size_t>(StringTable::kSlotCount),
                "a language file adds no slot");
  for (std::size_t i = 0; i < kAddedTextCount; ++i) table.Fill(static_cast<Msg>(i), {"first", "second", "third"});
  return 0;
}
