#include "bacnet/EdeColumns.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bacnet/EdeObjectRules.h"
#include "text/FlagText.h"
#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

using V = TBACnet_Var;

// Where one column goes; a column with no destination is skipped.
struct Column {
  std::string V::*text = nullptr;
  std::int64_t V::*number = nullptr;
  bool V::*flag = nullptr;
  bool settable = false;  // kept aside until the object type is known
};

constexpr Column kStandardColumns[] = {
    {.text = &V::keyname},
    {.number = &V::device_obj_instance},
    {.text = &V::object_name},
    {.number = &V::object_type},
    {.number = &V::object_instance},
    {.text = &V::description},
    {.text = &V::present_value_default},
    {.text = &V::min_present_value},
    {.text = &V::max_present_value},
    {.settable = true},
    {.flag = &V::support_COV},
    {.text = &V::hi_limit},
    {.text = &V::low_limit},
    {.text = &V::stete_text_reference},
    {.text = &V::unit_code},
};

constexpr Column kMelcohitColumns[] = {
    {.text = &V::keyname},
    {.number = &V::device_obj_instance},
    {.text = &V::object_name},
    {.number = &V::object_type},
    {.number = &V::object_instance},
    {.text = &V::description},
    {.text = &V::present_value_default},
    {},
    {.text = &V::min_present_value},
    {.text = &V::max_present_value},
    {.settable = true},
    {.flag = &V::support_COV},
    {.text = &V::hi_limit},
    {.text = &V::low_limit},
    {.text = &V::stete_text_reference},
    {.text = &V::unit_code},
};

constexpr std::size_t kObjectTypeColumn = 3;
static_assert(kStandardColumns[kObjectTypeColumn].number == &V::object_type);
static_assert(kMelcohitColumns[kObjectTypeColumn].number == &V::object_type);

std::string_view VendorAddress(std::string_view rest, char separator) {
  rest = TrimBlanks(rest);
  if (!rest.empty() && rest.back() == separator) rest.remove_suffix(1);
  return TrimBlanks(rest);
}

}  // namespace

std::int64_t ReadEdeObjectType(std::string_view line, char separator) {
  std::string_view rest = line;
  for (std::size_t k = 0; k < kObjectTypeColumn; ++k) {
    if (!CutAt(rest, separator)) return -1;
  }
  const std::optional<std::string_view> type = CutAt(rest, separator);
  return type ? Integer64Or(TrimBlanks(*type), -1) : -1;
}

void ReadEdeColumns(std::string_view line, char separator, bool melcohit, TBACnet_Var& object) {
  const std::span<const Column> columns =
      melcohit ? std::span<const Column>(kMelcohitColumns) : std::span<const Column>(kStandardColumns);
  std::string_view settable;
  std::string_view rest = line;
  for (const Column& column : columns) {
    const std::optional<std::string_view> cut = CutAt(rest, separator);
    if (!cut) break;  // this column and the later ones keep their empty values
    const std::string_view text = TrimBlanks(*cut);
    if (column.text != nullptr) object.*column.text = text;
    if (column.number != nullptr) object.*column.number = Integer64Or(text, -1);
    if (column.flag != nullptr) object.*column.flag = IsYIgnoringBlanksAndCase(text);
    if (column.settable) settable = text;
  }
  object.vendor_specific_address = VendorAddress(rest, separator);
  object.commandable = IsCommandable(settable, object.object_type);
}

}  // namespace rudoridavu
