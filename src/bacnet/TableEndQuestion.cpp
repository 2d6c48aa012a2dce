#include "bacnet/TableEndQuestion.h"

namespace rudoridavu {

std::string TableEndQuestion(const StringTable& texts, RowSpan past, std::size_t tableEnd, const std::string& tableName,
                             const std::string& keyTitle) {
  const std::string first = std::to_string(past.first + 1);
  const bool one = past.first == past.last;
  if (past.first == tableEnd) {
    return texts.Fill(one ? Msg::TableEndAtRowOne : Msg::TableEndAtRow, {first, tableName, keyTitle});
  }
  if (one) return texts.Fill(Msg::TableEndDropsOne, {first, tableName});
  return texts.Fill(Msg::TableEndDrops, {first, std::to_string(past.last + 1), tableName});
}

}  // namespace rudoridavu
