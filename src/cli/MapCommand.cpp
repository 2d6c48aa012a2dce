#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bacnet/ModbusMap.h"
#include "cli/CliCommon.h"
#include "cli/JsonStream.h"
#include "cli/ProjectFiles.h"

namespace rudoridavu::cli {
namespace {

const char* MapTableName(AccessTable table) { return table == AccessTable::Read ? "read" : "write"; }

// The columns of a map line, in the order the JSON objects and the CSV lines give them.
using MapValue = std::variant<int MapEntry::*, std::int64_t MapEntry::*, std::string MapEntry::*>;
struct MapColumn {
  const char* key;
  MapValue value;
};

constexpr MapColumn kMapColumns[] = {
    {"row", &MapEntry::row},
    {"position", &MapEntry::position},
    {"num_byte", &MapEntry::numByte},
    {"start_bit", &MapEntry::startBit},
    {"first_register", &MapEntry::firstRegister},
    {"last_register", &MapEntry::lastRegister},
    {"address", &MapEntry::address},
    {"object_type", &MapEntry::objectType},
    {"object_instance", &MapEntry::instance},
    {"property", &MapEntry::property},
    {"data_type", &MapEntry::dataType},
    {"mnemonic", &MapEntry::mnemonic},
    {"flags", &MapEntry::flags},
};

void WriteMapEntries(JsonStream& json, const std::vector<MapEntry>& entries) {
  json.BeginArray();
  for (const MapEntry& entry : entries) {
    json.BeginObject();
    for (const MapColumn& column : kMapColumns) {
      std::visit([&](auto member) { json.Field(column.key, entry.*member); }, column.value);
    }
    json.EndObject();
  }
  json.EndArray();
}

void PrintMapJson(const ModbusMap& map) {
  JsonStream json(std::cout);
  json.BeginObject();
  json.Key("read");
  WriteMapEntries(json, map.read);
  json.Key("write");
  WriteMapEntries(json, map.write);
  json.Key("findings");
  json.BeginArray();
  for (const MapFinding& finding : map.findings) {
    json.BeginObject();
    json.Field("kind", FindingKindName(finding.kind));
    json.Field("table", MapTableName(finding.table));
    json.Key("rows");
    json.BeginArray();
    for (int row : finding.rows) json.Number(row);
    json.EndArray();
    json.Field("message", finding.message);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.Finish();
}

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

void PrintMapCsv(const ModbusMap& map) {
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
  std::cout << out;
}

int RunMap(CliContext& context, const std::string& projectDir, const std::string& format) {
  if (!ProjectFolderFound(projectDir)) return kFileError;
  std::optional<AccessTables> tables = LoadAccessTables(context, projectDir);
  if (!tables) return kFileError;
  const ModbusMap map = BuildModbusMap(*tables, context.texts);
  if (format == "csv") {
    PrintMapCsv(map);
  } else {
    PrintMapJson(map);
  }
  return map.findings.empty() ? kSuccess : kRefused;
}

}  // namespace

void PrintMapWarnings(const AccessTables& tables, const StringTable& texts) {
  for (const MapFinding& finding : BuildModbusMap(tables, texts).findings) PrintWarning(finding.message);
}

void AddMapCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto projectDir = std::make_shared<std::string>();
  auto format = std::make_shared<std::string>("json");
  CLI::App* parser =
      app.add_subcommand("map", "Show where each row keeps its value in the Modbus data images, and what clashes");
  parser->add_option("PROJECT_DIR", *projectDir, "Configuration folder")->required();
  parser->add_option("--format", *format, "json (the default) or csv")->check(CLI::IsMember({"json", "csv"}));
  commands.push_back({parser, [&context, projectDir, format] { return RunMap(context, *projectDir, *format); }});
}

}  // namespace rudoridavu::cli
