#pragma once

#include <string>
#include <vector>

namespace rudoridavu {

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

  void Set(int slot, std::string text);

  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  int size_ = 0;
};

}  // namespace rudoridavu
