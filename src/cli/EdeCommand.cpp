#include <variant>

#include "bacnet/AccessTablesFile.h"
#include "bacnet/AccessValidation.h"
#include "bacnet/EdeAddressCheck.h"
#include "bacnet/EdeDevices.h"
#include "bacnet/EdeFile.h"
#include "bacnet/EdePlacement.h"
#include "bacnet/EdePreview.h"
#include "cli/CliCommon.h"
#include "cli/JsonStream.h"
#include "cli/ProjectFiles.h"

namespace rudoridavu::cli {
namespace {

using Member = std::variant<std::string_view TBACnet_Var::*, std::int64_t TBACnet_Var::*, bool TBACnet_Var::*>;

struct ObjectField {
  const char* key;
  Member member;
};

// The fields of one imported object, in the order they are printed.
constexpr ObjectField kObjectFields[] = {
    {"keyname", &TBACnet_Var::keyname},
    {"device_obj_instance", &TBACnet_Var::device_obj_instance},
    {"object_name", &TBACnet_Var::object_name},
    {"object_type", &TBACnet_Var::object_type},
    {"object_instance", &TBACnet_Var::object_instance},
    {"description", &TBACnet_Var::description},
    {"present_value_default", &TBACnet_Var::present_value_default},
    {"min_present_value", &TBACnet_Var::min_present_value},
    {"max_present_value", &TBACnet_Var::max_present_value},
    {"commandable", &TBACnet_Var::commandable},
    {"support_COV", &TBACnet_Var::support_COV},
    {"hi_limit", &TBACnet_Var::hi_limit},
    {"low_limit", &TBACnet_Var::low_limit},
    {"stete_text_reference", &TBACnet_Var::stete_text_reference},
    {"unit_code", &TBACnet_Var::unit_code},
    {"vendor_specific_address", &TBACnet_Var::vendor_specific_address},
    {"import", &TBACnet_Var::import},
    {"read", &TBACnet_Var::read},
    {"write", &TBACnet_Var::write},
    {"Swap_Read", &TBACnet_Var::Swap_Read},
    {"Swap_Write", &TBACnet_Var::Swap_Write},
    {"PositionRead", &TBACnet_Var::PositionRead},
    {"StartBitRead", &TBACnet_Var::StartBitRead},
    {"PositionWrite", &TBACnet_Var::PositionWrite},
    {"StartBitWrite", &TBACnet_Var::StartBitWrite},
    {"OnChange", &TBACnet_Var::OnChange},
    {"OnCMD", &TBACnet_Var::OnCMD},
    {"OnTimer", &TBACnet_Var::OnTimer},
    {"PollTimeRead", &TBACnet_Var::PollTimeRead},
    {"PollTimeWrite", &TBACnet_Var::PollTimeWrite},
    {"Priority", &TBACnet_Var::Priority},
    {"IP_Address", &TBACnet_Var::IP_Address},
};

// The keys of kObjectFields in its order, written as JSON once for every object.
const std::vector<JsonKey>& ObjectKeys() {
  static const std::vector<JsonKey> keys = [] {
    std::vector<JsonKey> written;
    for (const ObjectField& field : kObjectFields) written.emplace_back(field.key);
    return written;
  }();
  return keys;
}

void WriteObject(JsonStream& json, const TBACnet_Var& object) {
  json.BeginObject();
  const std::vector<JsonKey>& keys = ObjectKeys();
  for (std::size_t i = 0; i < std::size(kObjectFields); ++i) {
    std::visit([&](auto member) { json.Field(keys[i], object.*member); }, kObjectFields[i].member);
  }
  json.EndObject();
}

// Reads the EDE file as the import window does; nullopt (reported) when it cannot be read.
std::optional<EdeFileRead> LoadEde(const StringTable& texts, const std::string& file) {
  EdeFileRead read = Load_EDE_File(file);
  if (read.load.state != FileState::Loaded) {
    PrintError(EdeLoadError(texts, read, file));
    return std::nullopt;
  }
  if (const std::string notice = EdeReadNotice(texts, read.shortMelcohitLines); !notice.empty()) PrintWarning(notice);
  return read;
}

int RunEdeList(const CliContext& context, const std::string& file) {
  std::optional<EdeFileRead> ede = LoadEde(context.texts, file);
  if (!ede) return kFileError;
  // Written as it goes: a document of every object would take many times the memory of the list.
  JsonStream json(std::cout);
  json.BeginObject();
  json.Field("melcohit", ede->Melcohit);
  json.Field("separator", std::string_view(&ede->separator, 1));
  json.Key("objects");
  json.BeginArray();
  for (const TBACnet_Var& object : ede->List_EDE_Var) WriteObject(json, object);
  json.EndArray();
  json.Key("devices");
  json.BeginArray();
  for (const EdeDevice& device : ede->devices) {
    json.BeginObject();
    json.Field("instance", device.instance);
    json.Field("name", device.name);
    json.Field("objects", static_cast<std::int64_t>(device.objects));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.Finish();
  return kSuccess;
}

struct ImportOptions {
  std::string projectDir;
  std::string file;
  std::string address;
  bool integrity = false;
  bool force = false;
  std::optional<std::int64_t> device;
};

// "Import EDE" followed by OK in the access editor: place the objects, check
// the tables, and write them only when they pass (or when forced).
int RunEdeImport(CliContext& context, const ImportOptions& options) {
  if (!ProjectFolderFound(options.projectDir)) return kFileError;
  std::optional<AccessTables> tables = LoadAccessTables(context, options.projectDir);
  if (!tables) return kFileError;
  std::optional<EdeFileRead> ede = LoadEde(context.texts, options.file);
  if (!ede) return kFileError;
  if (auto fault = CheckEdeDeviceChoice(ede->devices, options.device, options.file, context.texts)) {
    return PrintRefusal(fault->text);
  }
  if (options.device) ede->List_EDE_Var = KeepEdeDeviceObjects(ede->List_EDE_Var, *options.device);

  if (auto fault = CheckEdeDeviceAddress(options.address, tables->App_BACnet_Type, context.texts)) {
    return PrintRefusal(fault->text);
  }
  EdePlacementResult placed =
      PlaceEdeObjects(*tables, ede->List_EDE_Var, {ede->Melcohit, options.address, options.integrity});
  if (!placed.Placed()) return PrintRefusal(EdeImportRefusal(context.texts, placed));

  if (auto fault = Controllo_dati(*tables, context.texts)) {
    if (!options.force) return PrintRefusal(fault->text);
    PrintError(fault->text);
  }
  std::string error;
  if (!WriteAccessTables(BACnetAccessPathIn(options.projectDir), *tables, error)) {
    PrintError(error);
    return kFileError;
  }
  PrintJson(Json{{"read_added", placed.readAdded}, {"write_added", placed.writeAdded}});
  return kSuccess;
}

}  // namespace

void AddEdeCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  CLI::App* ede = app.add_subcommand("ede", "Read EDE files and import their objects into the BACnet tables");
  ede->require_subcommand(1);

  auto file = std::make_shared<std::string>();
  CLI::App* list = ede->add_subcommand("list", "Print the objects of an EDE file with their initial selection");
  list->add_option("FILE", *file, "EDE file (.csv)")->required();
  commands.push_back({list, [&context, file] { return RunEdeList(context, *file); }});

  auto options = std::make_shared<ImportOptions>();
  CLI::App* import = ede->add_subcommand("import", "Import the objects of an EDE file after the rows already present");
  import->add_option("PROJECT_DIR", options->projectDir, "Configuration folder")->required();
  import->add_option("FILE", options->file, "EDE file (.csv)")->required();
  import->add_option("--address", options->address, "ID or IP address of the BACnet device")->required();
  import->add_flag("--integrity", options->integrity, "Tick \"Modbus Registers Integrity\"");
  import->add_flag("--force", options->force, "Write the tables even when their checks fail");
  import->add_option("--device", options->device,
                     "Device instance whose objects are imported (needed when the file lists several devices)");
  commands.push_back({import, [&context, options] { return RunEdeImport(context, *options); }});
}

}  // namespace rudoridavu::cli
