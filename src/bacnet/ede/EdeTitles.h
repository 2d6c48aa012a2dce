#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace rudoridavu {

// The standard fields of a data line, numbered by their place in the
// original layout.
enum class EdeField : std::size_t {
  KeyName,
  DeviceInstance,
  ObjectName,
  ObjectType,
  ObjectInstance,
  Description,
  PresentValueDefault,
  MinPresentValue,
  MaxPresentValue,
  Settable,
  SupportsCov,
  HiLimit,
  LowLimit,
  StateTextReference,
  UnitCode,
  VendorAddress,
  kCount
};

inline constexpr std::size_t kEdeFieldCount = static_cast<std::size_t>(EdeField::kCount);

// A field with no column of its own reads empty.
inline constexpr std::size_t kNoEdeColumn = static_cast<std::size_t>(-1);

// Which column of a data line each standard field comes from.
struct EdeLayout {
  std::array<std::size_t, kEdeFieldCount> columns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // The vendor-specific address is the rest of the line when no titled
  // column follows it, as the original layout reads it.
  bool vendorAddressTakesRest = true;

  std::size_t ColumnOf(EdeField field) const { return columns[static_cast<std::size_t>(field)]; }
  bool operator==(const EdeLayout&) const = default;
};

// The line that titles the columns: its first column is the key-name title
// ("keyname", case, blanks and punctuation ignored, after a leading "#").
struct EdeTitleLine {
  std::size_t line = 0;
  char separator = ';';  // the one right after the key-name title: ";", "," or a tab
};

// The first title line of the file; nullopt when no line titles the columns.
std::optional<EdeTitleLine> FindEdeTitleLine(std::span<const std::string_view> lines);

// Each field from the column of its title, in any known spelling of the EDE
// layouts; a field whose title is absent keeps its original place when that
// column has no title, and reads empty otherwise. Columns with unknown titles
// are ignored. A line without the object name, type and instance titles gives
// the original layout.
EdeLayout EdeLayoutOfTitles(std::string_view titleLine, char separator);

}  // namespace rudoridavu
