#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bacnet/ModbusMap.h"
#include "bacnet/ModbusMapColumns.h"
#include "bacnet/ModbusMapCsv.h"
#include "cli/CliCommon.h"
#include "cli/JsonStream.h"
#include "cli/ProjectFiles.h"

namespace rudoridavu::cli {
namespace {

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

int RunMap(CliContext& context, const std::string& projectDir, const std::string& format) {
  if (!ProjectFolderFound(projectDir)) return kFileError;
  std::optional<AccessTables> tables = LoadAccessTables(context, projectDir);
  if (!tables) return kFileError;
  const ModbusMap map = BuildModbusMap(*tables, context.texts);
  if (format == "csv") {
    std::cout << ModbusMapCsv(map);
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
