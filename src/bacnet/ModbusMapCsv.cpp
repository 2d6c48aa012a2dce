#include "bacnet/ModbusMapCsv.h"

#include <string_view>

#include "bacnet/ModbusMapColumns.h"

namespace rudoridavu {
namespace {

// A field quoted only when it holds a comma, a quote or a line break, its quotes doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// One text of a column for a CSV line: numbers as they are, texts quoted where needed.
std::string CsvText(int number) { return std::to_string(number); }
std::string CsvText(std::int64_t number) { return std::to_string(number); }
std::string CsvText(const std::string& text) { return CsvField(text); }

}  // namespace

std::string ModbusMapCsv(const ModbusMap& map) {
  std::string out = "table";
  for (const MapColumn& column : kMapColumns) out += std::string(",") + column.key;
  out += "\r\n";
  for (const std::vector<MapEntry>* entries : {&map.read, &map.write}) {
    for (const MapEntry& entry : *entries) {
      out += MapTableName(entry.table);
      for (const MapColumn& column : kMapColumns) {
        std::visit([&](auto member) { out += ',' + CsvText(entry.*member); }, column.value);
      }
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace rudoridavu
