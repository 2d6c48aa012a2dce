#include "bacnet/ede/EdeMelcohit.h"

#include <string_view>

#include "bacnet/ede/EdeFields.h"
#include "text/FlagText.h"

namespace rudoridavu {
namespace {

using V = TBACnet_Var;
using M = EdeMelcohitColumns;

// Where one column goes: a text or a flag of the Melcohit columns, or a swap
// flag of the record itself, which the user may change.
struct MelcohitColumn {
  int index;
  std::string_view M::*text = nullptr;
  bool M::*flag = nullptr;
  bool V::*swap = nullptr;
};

constexpr MelcohitColumn kMelcohitFields[] = {
    {.index = 11, .text = &M::PositionRead},  {.index = 12, .text = &M::StartBitRead},
    {.index = 13, .text = &M::PositionWrite}, {.index = 14, .text = &M::StartBitWrite},
    {.index = 15, .flag = &M::OnChange},      {.index = 16, .flag = &M::OnCMD},
    {.index = 17, .flag = &M::OnTimer},       {.index = 18, .text = &M::PollTimeRead},
    {.index = 19, .text = &M::PollTimeWrite}, {.index = 20, .swap = &V::Swap_Read},
    {.index = 21, .swap = &V::Swap_Write},    {.index = 22, .text = &M::Priority},
    {.index = 23, .text = &M::IP_Address},
};

constexpr int kLastColumn = 23;
constexpr char kMelcohitSeparator = ';';

}  // namespace

bool decodeForMelcohit(TBACnet_Var& Obj, std::string_view StrObj, EdeTexts& texts) {
  std::string_view columns[kLastColumn + 1];
  std::string_view rest = StrObj;
  int count = 0;
  while (count <= kLastColumn) {
    columns[count++] = NextEdeFieldIn(rest, kMelcohitSeparator, texts);
    if (rest.empty()) break;  // no separator after this column: it was the last
    rest.remove_prefix(1);
  }
  EdeMelcohitColumns melcohit;
  for (const MelcohitColumn& column : kMelcohitFields) {
    if (column.index >= count) break;
    const std::string_view text = columns[column.index];
    if (column.text != nullptr) melcohit.*column.text = text;
    if (column.flag != nullptr) melcohit.*column.flag = IsYIgnoringBlanksAndCase(text);
    if (column.swap != nullptr) Obj.*column.swap = IsYIgnoringBlanksAndCase(text);
  }
  Obj.melcohit = texts.KeepMelcohit(melcohit);
  return count > kLastColumn;
}

}  // namespace rudoridavu
