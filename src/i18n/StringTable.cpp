#include "i18n/StringTable.h"

#include "i18n/DefaultTexts.h"

namespace rudoridavu {

void StringTable::LoadDefaultTexts() {
  static const std::vector<std::string> defaults = BuildDefaultTexts();
  texts_ = defaults;
  size_ = kSlotCount;
  added_ = EnglishAddedTexts();
  language_ = "English";
}

std::array<std::string, kAddedTextCount> StringTable::EnglishAddedTexts() {
  std::array<std::string, kAddedTextCount> english;
  for (const AddedText& text : AddedTexts()) english[static_cast<std::size_t>(text.id)] = text.english;
  return english;
}

const std::string& StringTable::operator[](int slot) const {
  static const std::string none;
  if (slot < 0 || slot >= static_cast<int>(texts_.size())) return none;
  return texts_[SlotIndex(slot)];
}

void StringTable::Set(int slot, std::string text) {
  if (slot < 0 || slot >= static_cast<int>(texts_.size())) return;
  texts_[SlotIndex(slot)] = std::move(text);
}

}  // namespace rudoridavu
