#include "bacnet/ede/EdeTitles.h"

#include <string>

#include "bacnet/ede/EdeFields.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

struct TitleSpelling {
  std::string_view title;
  EdeField field;
};

// The titles engineering tools write over the columns of the EDE 2.x layouts.
// They are compared as TitleWord leaves them, so "device obj.-instance" also
// stands for "Device Obj Instance".
constexpr TitleSpelling kTitleSpellings[] = {
    {"keyname", EdeField::KeyName},
    {"device obj.-instance", EdeField::DeviceInstance},
    {"device-object-instance", EdeField::DeviceInstance},
    {"device-instance", EdeField::DeviceInstance},
    {"object-name", EdeField::ObjectName},
    {"object-type", EdeField::ObjectType},
    {"object-instance", EdeField::ObjectInstance},
    {"description", EdeField::Description},
    {"present-value-default", EdeField::PresentValueDefault},
    {"min-present-value", EdeField::MinPresentValue},
    {"max-present-value", EdeField::MaxPresentValue},
    {"settable", EdeField::Settable},
    {"commandable", EdeField::Settable},
    {"commandValue", EdeField::Settable},
    {"supports COV", EdeField::SupportsCov},
    {"support COV", EdeField::SupportsCov},
    {"COV", EdeField::SupportsCov},
    {"hi-limit", EdeField::HiLimit},
    {"high-limit", EdeField::HiLimit},
    {"low-limit", EdeField::LowLimit},
    {"lo-limit", EdeField::LowLimit},
    {"state-text-reference", EdeField::StateTextReference},
    {"unit-code", EdeField::UnitCode},
    {"vendor-specific-address", EdeField::VendorAddress},
};

// A title line that does not name the columns an object is listed by is cut
// short or of another kind: the original places are the better guess.
constexpr EdeField kFieldsThatMakeATitleLine[] = {EdeField::ObjectName, EdeField::ObjectType, EdeField::ObjectInstance};

constexpr char kTitleSeparators[] = {';', ',', '\t'};

// A title as tools vary it least: letters in lower case and digits, nothing else.
std::string TitleWord(std::string_view title) {
  std::string word;
  for (char c : title) {
    if (c >= 'A' && c <= 'Z') word += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) word += c;
  }
  return word;
}

std::optional<EdeField> FieldTitled(std::string_view title) {
  const std::string word = TitleWord(title);
  if (word.empty()) return std::nullopt;
  for (const TitleSpelling& spelling : kTitleSpellings) {
    if (TitleWord(spelling.title) == word) return spelling.field;
  }
  return std::nullopt;
}

// The line without its outer blanks and a leading "#".
std::string_view WithoutHash(std::string_view line) {
  line = TrimBlanks(line);
  if (line.starts_with('#')) line = TrimBlanks(line.substr(1));
  return line;
}

// The separator right after a key-name title at the start of text; nullopt
// when the text does not start with one.
std::optional<char> SeparatorAfterKeyName(std::string_view text) {
  // Most lines are data: their first letter already tells.
  if (text.empty() || (text.front() != 'k' && text.front() != 'K' && text.front() != '"')) return std::nullopt;
  for (char separator : kTitleSeparators) {
    std::string_view rest = text;
    const std::string first = NextEdeField(rest, separator);
    if (!rest.empty() && TitleWord(first) == "keyname") return separator;
  }
  return std::nullopt;
}

// What a title line says: the column of each field it titles, which of the
// fields' usual places carry a title, and the last column with a title.
struct Titles {
  std::array<std::size_t, kEdeFieldCount> columnOf;
  std::array<bool, kEdeFieldCount> placeTitled{};
  std::size_t lastTitled = 0;
};

Titles ReadTitles(std::string_view titleLine, char separator) {
  Titles titles;
  titles.columnOf.fill(kNoEdeColumn);
  std::string_view rest = WithoutHash(titleLine);
  for (std::size_t column = 0;; ++column) {
    const std::string title = NextEdeField(rest, separator);
    if (!IsBlank(title)) {
      titles.lastTitled = column;
      if (column < kEdeFieldCount) titles.placeTitled[column] = true;
    }
    if (const std::optional<EdeField> field = FieldTitled(title)) {
      std::size_t& place = titles.columnOf[static_cast<std::size_t>(*field)];
      if (place == kNoEdeColumn) place = column;  // the first of two columns with one title
    }
    if (rest.empty()) return titles;
    rest.remove_prefix(1);
  }
}

}  // namespace

std::optional<EdeTitleLine> FindEdeTitleLine(std::span<const std::string_view> lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const std::optional<char> separator = SeparatorAfterKeyName(WithoutHash(lines[i]))) {
      return EdeTitleLine{i, *separator};
    }
  }
  return std::nullopt;
}

EdeLayout EdeLayoutOfTitles(std::string_view titleLine, char separator) {
  const Titles titles = ReadTitles(titleLine, separator);
  EdeLayout layout;
  for (EdeField needed : kFieldsThatMakeATitleLine) {
    if (titles.columnOf[static_cast<std::size_t>(needed)] == kNoEdeColumn) return layout;
  }
  for (std::size_t f = 0; f < kEdeFieldCount; ++f) {
    if (titles.columnOf[f] != kNoEdeColumn) {
      layout.columns[f] = titles.columnOf[f];
    } else if (titles.placeTitled[f]) {
      layout.columns[f] = kNoEdeColumn;  // its usual place holds another column
    }
  }
  layout.vendorAddressTakesRest = layout.ColumnOf(EdeField::VendorAddress) >= titles.lastTitled;
  return layout;
}

}  // namespace rudoridavu
