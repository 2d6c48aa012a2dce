#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "bacnet/ede/EdeMelcohitColumns.h"
#include "platform/FileRead.h"

namespace rudoridavu {

// The text of a read EDE file, the few texts rewritten from it (fields
// unquoted) and the Melcohit columns read from it, which the records view. It never moves once built, so views of
// its texts, short ones included, stay valid as long as it lives.
class EdeTexts {
 public:
  EdeTexts() = default;
  explicit EdeTexts(std::string text) : decoded_(std::move(text)), text_(decoded_) {}
  // The text as it stands in the bytes of a file, which it then keeps.
  EdeTexts(FileBytes bytes, std::string_view text) : bytes_(std::move(bytes)), text_(text) {}
  EdeTexts(const EdeTexts&) = delete;
  EdeTexts& operator=(const EdeTexts&) = delete;

  std::string_view Text() const { return text_; }

  // A deque never moves what it holds, so the view stays valid.
  std::string_view Keep(std::string_view rewritten) { return kept_.emplace_back(rewritten); }
  EdeMelcohitLink KeepMelcohit(const EdeMelcohitColumns& columns) {
    return EdeMelcohitLink(&melcohit_.emplace_back(columns));
  }

 private:
  std::string decoded_;
  FileBytes bytes_;
  std::string_view text_;  // in decoded_ or in bytes_
  std::deque<std::string> kept_;
  std::deque<EdeMelcohitColumns> melcohit_;
};

}  // namespace rudoridavu
