#include "bacnet/EdeMelcohit.h"

#include <string_view>

#include "bacnet/EdeFields.h"
#include "text/FlagText.h"

namespace rudoridavu {
namespace {

using V = TBACnet_Var;

struct MelcohitColumn {
  int index;
  std::string_view V::*text = nullptr;
  bool V::*flag = nullptr;
};

constexpr MelcohitColumn kMelcohitFields[] = {
    {.index = 11, .text = &V::PositionRead},  {.index = 12, .text = &V::StartBitRead},
    {.index = 13, .text = &V::PositionWrite}, {.index = 14, .text = &V::StartBitWrite},
    {.index = 15, .flag = &V::OnChange},      {.index = 16, .flag = &V::OnCMD},
    {.index = 17, .flag = &V::OnTimer},       {.index = 18, .text = &V::PollTimeRead},
    {.index = 19, .text = &V::PollTimeWrite}, {.index = 20, .flag = &V::Swap_Read},
    {.index = 21, .flag = &V::Swap_Write},    {.index = 22, .text = &V::Priority},
    {.index = 23, .text = &V::IP_Address},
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
  for (const MelcohitColumn& column : kMelcohitFields) {
    if (column.index >= count) break;
    if (column.text != nullptr) Obj.*column.text = columns[column.index];
    if (column.flag != nullptr) Obj.*column.flag = IsYIgnoringBlanksAndCase(columns[column.index]);
  }
  return count > kLastColumn;
}

}  // namespace rudoridavu
