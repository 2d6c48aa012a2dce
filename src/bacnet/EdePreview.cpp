#include "bacnet/EdePreview.h"

namespace rudoridavu {
namespace {

std::string Flag(bool set) { return set ? "Y" : "N"; }

}  // namespace

std::vector<EdePreviewRow> Show_Data_in_Grid(std::span<const TBACnet_Var> objects) {
  std::vector<EdePreviewRow> rows;
  rows.reserve(objects.empty() ? 1 : objects.size());
  for (const TBACnet_Var& object : objects) {
    rows.push_back({.Import = Flag(object.import),
                    .Read = Flag(object.read),
                    .Write = Flag(object.write),
                    .Name = object.object_name,
                    .ObjectType = std::to_string(object.object_type),
                    .Instance = std::to_string(object.object_instance),
                    .Description = object.description,
                    .Commandable = Flag(object.commandable),
                    .ReadSwap = Flag(object.Swap_Read),
                    .WriteSwap = Flag(object.Swap_Write)});
  }
  if (rows.empty()) rows.emplace_back();
  return rows;
}

std::string EdeReadNotice(const StringTable& texts, std::span<const std::size_t> shortMelcohitLines) {
  if (shortMelcohitLines.empty()) return {};
  std::string lines;
  for (std::size_t line : shortMelcohitLines) {
    if (!lines.empty()) lines += ", ";
    lines += std::to_string(line);
  }
  return texts.Fill(Msg::EdeMelcohitShortLines, {lines});
}

std::string EdeLoadError(const StringTable& texts, const EdeFileRead& read, const std::string& file) {
  if (!read.shortage) return read.load.error;
  return EdeShortageText(texts[Msg::EdeTooLarge], file, *read.shortage);
}

}  // namespace rudoridavu
