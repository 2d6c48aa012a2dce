#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/ModbusMapColumns.h"
#include "bacnet/map/ModbusMapCsv.h"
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

struct MapOptions {
  std::string projectDir;
  std::string format = "json";
  std::string separator = ",";
};

int RunMap(CliContext& context, const MapOptions& options) {
  if (!ProjectFolderFound(options.projectDir)) return kFileError;
  std::optional<AccessTables> tables = LoadAccessTables(context, options.projectDir);
  if (!tables) return kFileError;
  const ModbusMap map = BuildModbusMap(*tables, context.texts);
  if (options.format == "csv") {
    std::cout << ModbusMapCsv(map, options.separator.front());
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
  auto options = std::make_shared<MapOptions>();
  CLI::App* parser =
      app.add_subcommand("map", "Show where each row keeps its value in the Modbus data images, and what clashes");
  parser->add_option("PROJECT_DIR", options->projectDir, "Configuration folder")->required();
  parser->add_option("--format", options->format, "json (the default) or csv")->check(CLI::IsMember({"json", "csv"}));
  const CLI::Validator separator(
      [](std::string& text) {
        return IsMapCsvSeparator(text) ? std::string()
                                       : "must be one ASCII character other than a double quote or a line break";
      },
      "CHAR");
  parser->add_option("--separator", options->separator, "The CSV's cell separator, \",\" by default")->check(separator);
  parser->footer("Registers are counted from 0 in each image (register = byte / 2).");
  commands.push_back({parser, [&context, options] { return RunMap(context, *options); }});
}

}  // namespace rudoridavu::cli
