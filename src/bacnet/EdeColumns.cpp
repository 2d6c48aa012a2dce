#include "bacnet/EdeColumns.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "bacnet/EdeFields.h"
#include "bacnet/EdeObjectRules.h"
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
// The standard columns are the fields in their original order, the vendor-specific address after them.
static_assert(std::size(kStandardColumns) == static_cast<std::size_t>(EdeField::VendorAddress));
static_assert(kStandardColumns[static_cast<std::size_t>(EdeField::ObjectType)].number == &V::object_type);
static_assert(kStandardColumns[static_cast<std::size_t>(EdeField::Settable)].settable);

void Store(const Column& column, std::string_view text, TBACnet_Var& object, std::string_view& settable) {
  if (column.text != nullptr) object.*column.text = text;
  if (column.number != nullptr) object.*column.number = Integer64Or(text, -1);
  if (column.flag != nullptr) object.*column.flag = IsYIgnoringBlanksAndCase(text);
  if (column.settable) settable = text;
}

std::string_view VendorAddress(std::string_view rest, char separator) {
  rest = TrimBlanks(rest);
  if (!rest.empty() && rest.back() == separator) rest.remove_suffix(1);
  return TrimBlanks(rest);
}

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
    const std::string_view fromHere = rest;
    const std::string_view text = TrimBlanks(NextEdeFieldIn(rest, separator, texts));
    for (; next < fieldsByColumn.size() && fieldsByColumn[next].first == column; ++next) {
      Store(kStandardColumns[fieldsByColumn[next].second], text, object, settable);
    }
    if (column == vendorColumn) {
      const bool moreFields = rest.size() > 1;  // more than a trailing separator
      object.vendor_specific_address =
          layout.vendorAddressTakesRest && moreFields ? VendorAddress(fromHere, separator) : text;
    }
    if (rest.empty()) break;  // the later columns keep their empty values
    rest.remove_prefix(1);
  }
  object.commandable = IsCommandable(settable, object.object_type);
}

std::vector<std::pair<std::size_t, std::size_t>> FieldsByColumn(const EdeLayout& layout) {
  std::vector<std::pair<std::size_t, std::size_t>> placed;
  for (std::size_t f = 0; f < std::size(kStandardColumns); ++f) {
    if (layout.columns[f] != kNoEdeColumn) placed.emplace_back(layout.columns[f], f);
  }
  std::ranges::stable_sort(placed, {}, &std::pair<std::size_t, std::size_t>::first);
  return placed;
}

// Each standard field of a plain line by what it holds, with the column the
// layout gives it.
EdeLineReader::PlainColumns PlainColumnsOf(const EdeLayout& layout) {
  EdeLineReader::PlainColumns plain;
  for (std::size_t f = 0; f < std::size(kStandardColumns); ++f) {
    const Column& to = kStandardColumns[f];
    const std::size_t column = layout.columns[f];
    if (to.text != nullptr) plain.texts.emplace_back(column, to.text);
    if (to.number != nullptr) plain.numbers.emplace_back(column, to.number);
    if (to.flag != nullptr) plain.flags.emplace_back(column, to.flag);
    if (to.settable) plain.settable = column;
  }
  return plain;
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
    Store(column, TrimBlanks(*cut), object, settable);
  }
  object.vendor_specific_address = VendorAddress(rest, separator);
  object.commandable = IsCommandable(settable, object.object_type);
}

void ReadEdeObject(std::string_view line, char separator, const EdeLayout& layout, bool melcohit, EdeTexts& texts,
                   TBACnet_Var& object) {
  EdeLineReader(separator, layout, melcohit).Read(line, texts, object);
}

std::int64_t ReadEdeObjectType(std::string_view line, char separator, const EdeLayout& layout, bool melcohit) {
  return EdeLineReader(separator, layout, melcohit).ObjectType(line);
}

EdeLineReader::EdeLineReader(char separator, const EdeLayout& layout, bool melcohit)
    : separator_(separator),
      layout_(layout),
      melcohit_(melcohit),
      fieldsByColumn_(melcohit ? decltype(fieldsByColumn_)() : FieldsByColumn(layout)),
      plain_(PlainColumnsOf(layout)),
      lastColumn_(LastColumnOf(layout)) {}

std::int64_t EdeLineReader::ObjectType(std::string_view line) const {
  if (melcohit_) return ReadEdeObjectType(line, separator_);
  const std::size_t column = layout_.ColumnOf(EdeField::ObjectType);
  if (column == kNoEdeColumn) return -1;
  std::string_view rest = line;
  std::string unquoted;
  for (std::size_t k = 0; k < column; ++k) {
    NextEdeFieldView(rest, separator_, unquoted);
    if (rest.empty()) return -1;
    rest.remove_prefix(1);
  }
  return Integer64Or(TrimBlanks(NextEdeFieldView(rest, separator_, unquoted)), -1);
}

void EdeLineReader::Read(std::string_view line, EdeTexts& texts, TBACnet_Var& object) const {
  if (melcohit_) {
    ReadEdeColumns(line, separator_, true, object);
  } else {
    ReadFields(line, separator_, layout_, fieldsByColumn_, lastColumn_, texts, object);
  }
}

void EdeLineReader::ReadPlain(std::string_view line, std::span<const std::size_t> separators,
                              TBACnet_Var& object) const {
  // Column k runs from after separator k - 1 to separator k, the last one to
  // the end of the line; a column the line ends before reads empty.
  const auto start = [&](std::size_t column) { return column == 0 ? 0 : separators[column - 1] + 1; };
  const auto end = [&](std::size_t column) { return column < separators.size() ? separators[column] : line.size(); };
  const auto text = [&](std::size_t column) -> std::string_view {
    if (column > separators.size()) return {};
    return TrimBlanks(std::string_view(line.data() + start(column), end(column) - start(column)));
  };
  for (const auto& [column, member] : plain_.texts) object.*member = text(column);
  for (const auto& [column, member] : plain_.numbers) object.*member = Integer64Or(text(column), -1);
  for (const auto& [column, member] : plain_.flags) object.*member = IsYIgnoringBlanksAndCase(text(column));
  object.commandable = IsCommandable(text(plain_.settable), object.object_type);

  const std::size_t vendor = layout_.ColumnOf(EdeField::VendorAddress);
  const bool moreFields =
      vendor < separators.size() && line.size() - end(vendor) > 1;  // more than a trailing separator
  object.vendor_specific_address = layout_.vendorAddressTakesRest && moreFields
                                       ? VendorAddress(line.substr(start(vendor)), separator_)
                                       : text(vendor);
}

}  // namespace rudoridavu
