#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "i18n/AddedTexts.h"
#include "i18n/TextSlots.h"

namespace rudoridavu {

// A slot number as an index into a table of slots; slots are never negative there.
inline std::size_t SlotIndex(int slot) { return static_cast<std::size_t>(slot); }

// The UI texts, addressed by slot. Windows read; only the language loading writes.
class StringTable {
 public:
  static constexpr int kSlotCount = 3000;

  // Clears the table and fills it with the 3000 English defaults.
  void LoadDefaultTexts();

  // The number of slots a language file may address (0 before the first load).
  int StringTableSize() const { return size_; }

  // The text of a slot; a slot outside the table reads as an empty text.
  const std::string& operator[](int slot) const;
  const std::string& operator[](Text slot) const { return (*this)[static_cast<int>(slot)]; }

  void Set(int slot, std::string text);

  // The added messages beside the slots: English until a language file names their key.
  const std::string& operator[](Msg message) const { return added_[static_cast<std::size_t>(message)]; }
  void Set(Msg message, std::string text) { added_[static_cast<std::size_t>(message)] = std::move(text); }
  // An added message with its values joined in ("%1", "%2" ...).
  std::string Fill(Msg message, std::initializer_list<std::string_view> values) const {
    return FillIn((*this)[message], values);
  }

  const std::vector<std::string>& Texts() const { return texts_; }

  // The language whose file the table was last loaded from: "English" for the defaults.
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

 private:
  static std::array<std::string, kAddedTextCount> EnglishAddedTexts();

  std::vector<std::string> texts_;
  std::array<std::string, kAddedTextCount> added_ = EnglishAddedTexts();
  int size_ = 0;
  std::string language_ = "English";
};

}  // namespace rudoridavu
