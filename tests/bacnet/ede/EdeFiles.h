#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu::test {

// One data line: the columns joined by the separator, with a separator after
// the last one as EDE files write them.
inline std::string EdeLine(const std::vector<std::string>& columns, char separator = ';') {
  std::string line;
  for (const std::string& column : columns) line += column + separator;
  return line;
}

// A standard data line with every column 0..14 filled and a vendor address.
inline std::string StandardLine(const std::string& name, const std::string& type, const std::string& instance,
                                const std::string& settable = "", char separator = ';') {
  return EdeLine({"key_" + name, "1000", name, type, instance, "Desc " + name, "0", "-10", "10", settable, "Y", "9",
                  "1", "", "62", "V" + instance},
                 separator);
}

// The header of an EDE file: the six opening lines, the "#mandatory" title
// line (the seventh) and the "#" column-title line, all with the separator.
inline std::vector<std::string> EdeHeader(char separator = ';', const std::string& author = "Site Engineer") {
  const std::string s(1, separator);
  return {
      "# Proprietary Engineering Data Exchange (EDE) File" + s + s + s,
      "PROJECT_NAME" + s + "Plant" + s,
      "VERSION_OF_REFERENCEFILE" + s + "3" + s,
      "TIMESTAMP_OF_LAST_CHANGE" + s + "2026-03-01" + s,
      "AUTHOR_OF_LAST_CHANGE" + s + author + s,
      "VERSION_OF_LAYOUT" + s + "2.2" + s,
      "#mandatory" + s + "mandatory" + s + "mandatory" + s + "mandatory" + s + "mandatory" + s + "optional" + s,
      "# keyname" + s + "device obj.-instance" + s + "object-name" + s + "object-type" + s + "object-instance" + s +
          "description" + s + "present-value-default" + s + "min-present-value" + s + "max-present-value" + s +
          "settable" + s + "supports COV" + s + "hi-limit" + s + "low-limit" + s + "state-text-reference" + s +
          "unit-code" + s + "vendor-specific-address",
  };
}

inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// The header followed by the data lines.
inline std::vector<std::string> EdeFileLines(const std::vector<std::string>& data, char separator = ';',
                                             const std::string& author = "Site Engineer") {
  std::vector<std::string> lines = EdeHeader(separator, author);
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

// Views of the lines, as the reader takes them.
inline std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

}  // namespace rudoridavu::test
