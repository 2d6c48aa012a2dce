#include <string_view>

#include "bacnet/ModbusMap.h"
#include "cli/CliCommon.h"
#include "cli/JsonStream.h"
#include "cli/ProjectFiles.h"

namespace rudoridavu::cli {
namespace {

const char* MapTableName(AccessTable table) { return table == AccessTable::Read ? "read" : "write"; }

void WriteMapEntries(JsonStream& json, const std::vector<MapEntry>& entries) {
  json.BeginArray();
  for (const MapEntry& entry : entries) {
    json.BeginObject();
    json.Field("row", entry.row);
    json.Field("position", entry.position);
    json.Field("num_byte", entry.numByte);
    json.Field("start_bit", entry.startBit);
    json.Field("first_register", entry.firstRegister);
    json.Field("last_register", entry.lastRegister);
    json.Field("address", entry.address);
    json.Field("object_type", entry.objectType);
    json.Field("object_instance", entry.instance);
    json.Field("property", entry.property);
    json.Field("data_type", entry.dataType);
    json.Field("mnemonic", entry.mnemonic);
    json.Field("flags", entry.flags);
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

void PrintMapCsv(const ModbusMap& map) {
  std::string out =
      "table,row,position,num_byte,start_bit,first_register,last_register,address,object_type,object_instance,"
      "property,data_type,mnemonic,flags\r\n";
  for (const std::vector<MapEntry>* entries : {&map.read, &map.write}) {
    for (const MapEntry& entry : *entries) {
      out += MapTableName(entry.table);
      for (std::int64_t number : {std::int64_t{entry.row}, entry.position, entry.numByte, entry.startBit,
                                  entry.firstRegister, entry.lastRegister}) {
        out += ',' + std::to_string(number);
      }
      for (const std::string* text : {&entry.address, &entry.objectType, &entry.instance, &entry.property,
                                      &entry.dataType, &entry.mnemonic, &entry.flags}) {
        out += ',' + CsvField(*text);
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
