#include <variant>

#include "bacnet/AccessTablesFile.h"
#include "bacnet/AccessValidation.h"
#include "bacnet/ede/EdeAddressCheck.h"
#include "bacnet/ede/EdeDevices.h"
#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdePlacement.h"
#include "bacnet/ede/EdePreview.h"
#include "cli/CliCommon.h"
#include "cli/JsonStream.h"
#include "cli/ProjectFiles.h"

namespace rudoridavu::cli {
namespace {

using V = TBACnet_Var;
using M = EdeMelcohitColumns;
using Member = std::variant<std::string_view V::*, std::int64_t V::*, bool V::*, std::string_view M::*, bool M::*>;

struct ObjectField {
  const char* key;
  Member member;
};

// The fields of one imported object, in the order they are printed.
constexpr ObjectField kObjectFields[] = {
    {"keyname", &V::keyname},
    {"device_obj_instance", &V::device_obj_instance},
    {"object_name", &V::object_name},
    {"object_type", &V::object_type},
    {"object_instance", &V::object_instance},
    {"description", &V::description},
    {"present_value_default", &V::present_value_default},
    {"min_present_value", &V::min_present_value},
    {"max_present_value", &V::max_present_value},
    {"commandable", &V::commandable},
    {"support_COV", &V::support_COV},
    {"hi_limit", &V::hi_limit},
    {"low_limit", &V::low_limit},
    {"stete_text_reference", &V::stete_text_reference},
    {"unit_code", &V::unit_code},
    {"vendor_specific_address", &V::vendor_specific_address},
    {"import", &V::import},
    {"read", &V::read},
    {"write", &V::write},
    {"Swap_Read", &V::Swap_Read},
    {"Swap_Write", &V::Swap_Write},
    {"PositionRead", &M::PositionRead},
    {"StartBitRead", &M::StartBitRead},
    {"PositionWrite", &M::PositionWrite},
    {"StartBitWrite", &M::StartBitWrite},
    {"OnChange", &M::OnChange},
    {"OnCMD", &M::OnCMD},
    {"OnTimer", &M::OnTimer},
    {"PollTimeRead", &M::PollTimeRead},
    {"PollTimeWrite", &M::PollTimeWrite},
    {"Priority", &M::Priority},
    {"IP_Address", &M::IP_Address},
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

// The record or its Melcohit columns, whichever holds the member.
template <typename T>
const V& Holder(const V& object, T V::*) {
  return object;
}
template <typename T>
const M& Holder(const V& object, T M::*) {
  return *object.melcohit;
}

void WriteObject(JsonStream& json, const TBACnet_Var& object) {
  json.BeginObject();
  const std::vector<JsonKey>& keys = ObjectKeys();
  for (std::size_t i = 0; i < std::size(kObjectFields); ++i) {
    std::visit([&](auto member) { json.Field(keys[i], Holder(object, member).*member); }, kObjectFields[i].member);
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

// What the import window says of a file that lists no object it could import.
std::string NoObjectsText(const StringTable& texts, const std::string& file) {
  return texts.Fill(Msg::EdeNoObjects, {file});
}

int RunEdeList(const CliContext& context, const std::string& file) {
  std::optional<EdeFileRead> ede = LoadEde(context.texts, file);
  if (!ede) return kFileError;
  if (ede->List_EDE_Var.empty()) PrintWarning(NoObjectsText(context.texts, file));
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
  // The EDE file is read before the configuration is held: a large one takes a while.
  std::optional<EdeFileRead> ede = LoadEde(context.texts, options.file);
  if (!ede) return kFileError;
  if (ede->List_EDE_Var.empty()) {
    PrintError(NoObjectsText(context.texts, options.file));
    return kRefused;
  }
  if (auto fault = CheckEdeDeviceChoice(ede->devices, options.device, options.file, context.texts)) {
    return PrintRefusal(fault->text);
  }
  if (options.device) ede->List_EDE_Var = KeepEdeDeviceObjects(ede->List_EDE_Var, *options.device);

  const std::optional<ProjectLock> hold = HoldProjectForChange(context, options.projectDir);
  if (!hold) return kFileError;
  std::optional<AccessTables> tables = LoadAccessTables(context, options.projectDir);
  if (!tables) return kFileError;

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
