#include "bacnet/EdeMelcohit.h"

#include <string>

#include "bacnet/EdeColumns.h"
#include "text/FlagText.h"

namespace rudoridavu {
namespace {

using V = TBACnet_Var;

struct MelcohitColumn {
  int index;
  std::string V::*text = nullptr;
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
constexpr char kQuote = '"';

// Takes the quoted column at the start of rest (after its opening quote) up
// to its closing quote, then whatever follows up to the next separator.
std::string QuotedColumn(std::string_view& rest) {
  std::string text;
  while (!rest.empty()) {
    const std::size_t quote = rest.find(kQuote);
    text += rest.substr(0, quote);
    if (quote == std::string_view::npos) {
      rest = {};
      return text;  // no closing quote: the column ends with the line
    }
    rest.remove_prefix(quote + 1);
    if (rest.empty() || rest.front() != kQuote) break;
    text += kQuote;
    rest.remove_prefix(1);
  }
  const std::size_t separator = rest.find(kMelcohitSeparator);
  text += rest.substr(0, separator);
  rest.remove_prefix(separator == std::string_view::npos ? rest.size() : separator);
  return text;
}

// Splits off the next column; rest keeps the separator after it, if any.
std::string NextColumn(std::string_view& rest) {
  if (!rest.empty() && rest.front() == kQuote) {
    rest.remove_prefix(1);
    return QuotedColumn(rest);
  }
  const std::size_t separator = rest.find(kMelcohitSeparator);
  std::string text(rest.substr(0, separator));
  rest.remove_prefix(separator == std::string_view::npos ? rest.size() : separator);
  return text;
}

}  // namespace

bool decodeForMelcohit(TBACnet_Var& Obj, std::string_view StrObj) {
  std::string columns[kLastColumn + 1];
  std::string_view rest = StrObj;
  int count = 0;
  while (count <= kLastColumn) {
    columns[count++] = NextColumn(rest);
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
