/*
 * Turns one data line into the fields of a TBACnet_Var, driven by tables that pair a position with
 * a member. EdeLineReader chooses the path: a Melcohit line is cut at each separator by
 * ReadEdeColumns, a standard line goes through ReadFields, which follows the file's layout and
 * respects quotes. Both pass the table's columns through Store, hold the settable text aside, and
 * set commandable last, when the object type has been read.
 */
#include "bacnet/ede/EdeColumns.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "bacnet/ede/EdeFields.h"
#include "bacnet/ede/EdeObjectRules.h"
#include "text/FlagText.h"
#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

using V = TBACnet_Var;

// Where one column goes; a column with no destination is skipped.
struct Column {
  std::string_view V::*text = nullptr;
  std::int64_t V::*number = nullptr;
  bool V::*flag = nullptr;
  bool settable = false;  // kept aside until the object type is known
};

// The order carries meaning twice: an index here is the field's index in layout.columns for
// ReadFields, and the position in the line for ReadEdeColumns.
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

// The same entries as the standard table with an empty one at index 7, so min_present_value moves
// from 7 to 8 and the later ones shift with it.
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

// The standard columns are the fields in their original order, the vendor-specific address after them.
static_assert(std::size(kStandardColumns) == static_cast<std::size_t>(EdeField::VendorAddress));
// The size check cannot notice two swapped entries, so two positions are pinned here as well.
static_assert(kStandardColumns[static_cast<std::size_t>(EdeField::ObjectType)].number == &V::object_type);
static_assert(kStandardColumns[static_cast<std::size_t>(EdeField::Settable)].settable);

// The settable text is handed back to the caller instead of being judged here, because a layout
// may place the object type in a later column.
void Store(const Column& column, std::string_view text, TBACnet_Var& object, std::string_view& settable) {
  if (column.text != nullptr) object.*column.text = text;
  if (column.number != nullptr) object.*column.number = Integer64Or(text, -1);
  if (column.flag != nullptr) object.*column.flag = IsYIgnoringBlanksAndCase(text);
  if (column.settable) settable = text;
}

// Blanks go before and after the one separator is removed: with ';', "X ; " gives "X", while "X;;"
// gives "X;".
std::string_view VendorAddress(std::string_view rest, char separator) {
  rest = TrimBlanks(rest);
  if (!rest.empty() && rest.back() == separator) rest.remove_suffix(1);
  return TrimBlanks(rest);
}

// Fields without a column stay out of the maximum. A layout that places nothing gives 0, so
// ReadFields still cuts one field.
std::size_t LastColumnOf(const EdeLayout& layout) {
  std::size_t last = 0;
  for (std::size_t column : layout.columns) {
    if (column != kNoEdeColumn) last = std::max(last, column);
  }
  return last;
}

// A standard line column by column: each column's text goes to the fields the
// layout places there, if any. fieldsByColumn pairs each placed field with its column, by column.
void ReadFields(std::string_view line, char separator, const EdeLayout& layout,
                std::span<const std::pair<std::size_t, std::size_t>> fieldsByColumn, std::size_t lastColumn,
                EdeTexts& texts, TBACnet_Var& object) {
  const std::size_t vendorColumn = layout.ColumnOf(EdeField::VendorAddress);
  std::string_view settable;
  std::string_view rest = line;
  std::size_t next = 0;
  for (std::size_t column = 0; column <= lastColumn; ++column) {
    // Saved before the cut, since an address that takes the rest of the line starts with this
    // column's own text, not after it.
    const std::string_view fromHere = rest;
    const std::string_view text = TrimBlanks(NextEdeFieldIn(rest, separator, texts));
    // The pairs are sorted by column, so next only moves forward. It is a loop because a layout
    // can give several fields the same column.
    for (; next < fieldsByColumn.size() && fieldsByColumn[next].first == column; ++next) {
      Store(kStandardColumns[fieldsByColumn[next].second], text, object, settable);
    }
    if (column == vendorColumn) {
      // The cut leaves the separator at the front of rest. For "A;" rest is ";" and the address is
      // the cut text "A"; for "A;B" rest is ";B" and the address can be the whole "A;B".
      const bool moreFields = rest.size() > 1;  // more than a trailing separator
      object.vendor_specific_address =
          layout.vendorAddressTakesRest && moreFields ? VendorAddress(fromHere, separator) : text;
    }
    if (rest.empty()) break;  // the later columns keep their empty values
    // Steps over the separator left by the cut; the break above ensures there is one. If it was
    // the line's last character, the next column reads an empty field.
    rest.remove_prefix(1);
  }
  object.commandable = IsCommandable(settable, object.object_type);
}

std::vector<std::pair<std::size_t, std::size_t>> FieldsByColumn(const EdeLayout& layout) {
  std::vector<std::pair<std::size_t, std::size_t>> placed;
  for (std::size_t f = 0; f < std::size(kStandardColumns); ++f) {
    if (layout.columns[f] != kNoEdeColumn) placed.emplace_back(layout.columns[f], f);
  }
  // ReadFields walks the line once from left to right and would miss a pair that came out of
  // column order. Stability keeps fields that share a column in table order.
  std::ranges::stable_sort(placed, {}, &std::pair<std::size_t, std::size_t>::first);
  return placed;
}

}  // namespace

void ReadEdeColumns(std::string_view line, char separator, bool melcohit, TBACnet_Var& object) {
  const std::span<const Column> columns =
      melcohit ? std::span<const Column>(kMelcohitColumns) : std::span<const Column>(kStandardColumns);
  std::string_view settable;
  std::string_view rest = line;
  for (const Column& column : columns) {
    const std::optional<std::string_view> cut = CutAt(rest, separator);
    if (!cut) break;  // this column and the later ones keep their empty values
    Store(column, TrimBlanks(*cut), object, settable);
  }
  // A line that runs out early leaves its last piece here: "a;5;b" stores "a" as keyname and 5 as
  // device_obj_instance, and "b" becomes the address.
  object.vendor_specific_address = VendorAddress(rest, separator);
  object.commandable = IsCommandable(settable, object.object_type);
}

void ReadEdeObject(std::string_view line, char separator, const EdeLayout& layout, bool melcohit, EdeTexts& texts,
                   TBACnet_Var& object) {
  EdeLineReader(separator, layout, melcohit).Read(line, texts, object);
}

// The placement is left empty for a Melcohit file because Read then goes through the fixed table
// and does not look at it.
EdeLineReader::EdeLineReader(char separator, const EdeLayout& layout, bool melcohit)
    : separator_(separator),
      layout_(layout),
      melcohit_(melcohit),
      fieldsByColumn_(melcohit ? decltype(fieldsByColumn_)() : FieldsByColumn(layout)),
      lastColumn_(LastColumnOf(layout)) {}

void EdeLineReader::Read(std::string_view line, EdeTexts& texts, TBACnet_Var& object) const {
  if (melcohit_) {
    ReadEdeColumns(line, separator_, true, object);
  } else {
    ReadFields(line, separator_, layout_, fieldsByColumn_, lastColumn_, texts, object);
  }
}

}  // namespace rudoridavu
