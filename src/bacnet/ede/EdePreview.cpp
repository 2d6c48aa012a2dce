/*
 * Prepares what the user is shown of an EDE file that was read: a grid row for each object, a
 * notice listing the Melcohit lines that were too short, and the error text of a load. The
 * functions build their texts from their arguments and keep no state between calls.
 */
#include "bacnet/ede/EdePreview.h"

#include "bacnet/EngineeringUnits.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

std::string Flag(bool set) { return set ? "Y" : "N"; }

std::string Device(std::int64_t instance) {
  return IsEdeDeviceInstance(instance) ? std::to_string(instance) : std::string();
}

// A hint of what the value measures; a code the table does not name is shown as it stands.
std::string Unit(std::string_view unitCode) {
  // A text that is no integer skips the lookup and is shown unchanged, like a code without a name;
  // a named code is followed by its unit in brackets.
  const std::optional<std::int64_t> code = ReadInteger64(unitCode);
  const std::string_view name = code ? EngineeringUnitName(*code) : std::string_view();
  if (name.empty()) return std::string(unitCode);
  return std::string(unitCode) + " (" + std::string(name) + ")";
}

}  // namespace

std::vector<EdePreviewRow> Show_Data_in_Grid(std::span<const TBACnet_Var> objects) {
  std::vector<EdePreviewRow> rows;
  rows.reserve(objects.empty() ? 1 : objects.size());
  for (const TBACnet_Var& object : objects) {
    rows.push_back({.Import = Flag(object.import),
                    .Read = Flag(object.read),
                    .Write = Flag(object.write),
                    .Name = std::string(object.object_name),
                    .ObjectType = std::to_string(object.object_type),
                    .Instance = std::to_string(object.object_instance),
                    .Device = Device(object.device_obj_instance),
                    .Description = std::string(object.description),
                    .Unit = Unit(object.unit_code),
                    .Commandable = Flag(object.commandable),
                    .ReadSwap = Flag(object.Swap_Read),
                    .WriteSwap = Flag(object.Swap_Write)});
  }
  // An empty list still gives one row with default cells, so the result is never empty.
  if (rows.empty()) rows.emplace_back();
  return rows;
}

// Line numbers 3 and 7 are listed as "3, 7"; with no short lines the notice is empty.
std::string EdeReadNotice(const StringTable& texts, std::span<const std::size_t> shortMelcohitLines) {
  if (shortMelcohitLines.empty()) return {};
  std::string lines;
  for (std::size_t line : shortMelcohitLines) {
    if (!lines.empty()) lines += ", ";
    lines += std::to_string(line);
  }
  return texts.Fill(Msg::EdeMelcohitShortLines, {lines});
}

// The load's own error passes through as it stands unless tooLarge is set, which replaces it with
// a text built from the file argument.
std::string EdeLoadError(const StringTable& texts, const EdeFileRead& read, const std::string& file) {
  if (!read.tooLarge) return read.load.error;
  return EdeTooLargeText(texts[Msg::EdeFileTooLarge], file);
}

}  // namespace rudoridavu
