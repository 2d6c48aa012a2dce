#include "bacnet/EdeFile.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <utility>

#include "bacnet/EdeColumns.h"
#include "bacnet/EdeMelcohit.h"
#include "bacnet/EdeObjectRules.h"
#include "platform/TextFile.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

EdeFileRead NotRead(FileState state, std::string error) {
  EdeFileRead read;
  read.load = {state, std::move(error)};
  return read;
}

// The lines of the decoded text, as SplitLines cuts them (CR LF, LF or a lone
// CR; no empty line after a final break), but as views into the text: a large
// file is not copied line by line.
std::vector<std::string_view> LineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(text.size() / 64);
  while (!text.empty()) {
    const std::size_t lineFeed = text.find('\n');
    const std::size_t carriageReturn = text.substr(0, lineFeed).find('\r');
    const std::size_t end = carriageReturn != std::string_view::npos ? carriageReturn : lineFeed;
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

// The lines, from the data start on, whose objects are listed: not blank, and
// of an object type the import takes.
std::vector<std::size_t> ListedLines(std::span<const std::string_view> lines, const EdeDataLines& data, bool melcohit) {
  std::vector<std::size_t> listed;
  for (std::size_t i = data.first; i < lines.size(); ++i) {
    if (IsBlank(lines[i])) continue;
    if (IsListedEdeObjectType(ReadEdeObjectType(lines[i], data.separator, data.layout, melcohit))) listed.push_back(i);
  }
  return listed;
}

// The device objects are never listed, but their rows name the devices whose
// objects are; the first row of a device names it.
EdeDeviceNames DeviceNames(std::span<const std::string_view> lines, const EdeDataLines& data, bool melcohit) {
  constexpr std::int64_t kDeviceObjectType = 8;
  EdeDeviceNames names;
  for (std::size_t i = data.first; i < lines.size(); ++i) {
    if (ReadEdeObjectType(lines[i], data.separator, data.layout, melcohit) != kDeviceObjectType) continue;
    TBACnet_Var device;
    ReadEdeObject(lines[i], data.separator, data.layout, melcohit, device);
    names.try_emplace(device.device_obj_instance, device.object_name);
  }
  return names;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace

EdeFileRead ReadEdeLines(std::span<const std::string_view> lines) {
  EdeFileRead read;
  read.Melcohit = IsMelcohitEDE(lines);
  const EdeDataLines data = FindEdeDataLines(lines);
  read.titleLineFound = data.found;
  read.separator = data.separator;
  if (!data.found) return read;
  const std::vector<std::size_t> listed = ListedLines(lines, data, read.Melcohit);
  read.List_EDE_Var.reserve(listed.size());
  for (std::size_t i : listed) {
    TBACnet_Var& object = read.List_EDE_Var.emplace_back();
    ReadEdeObject(lines[i], read.separator, data.layout, read.Melcohit, object);
    SetInitialSelection(object);
    if (read.Melcohit && !decodeForMelcohit(object, lines[i])) read.shortMelcohitLines.push_back(i + 1);
  }
  read.devices = ListEdeDevices(read.List_EDE_Var, DeviceNames(lines, data, read.Melcohit));
  return read;
}

EdeFileRead ReadEdeBytes(std::string_view bytes, const std::string& name) {
  // Every listed object is a record of its own: a file of millions of short
  // lines can ask for more memory than there is, which is a result, not a crash.
  try {
    const DecodedText text = DecodeText(bytes);
    return ReadEdeLines(LineViews(text.utf8));
  } catch (const std::bad_alloc&) {
    return NotRead(FileState::Failed, "cannot read " + name + ": not enough memory for its objects");
  } catch (const std::length_error&) {
    return NotRead(FileState::Failed, "cannot read " + name + ": not enough memory for its objects");
  }
}

EdeFileRead Load_EDE_File(const std::string& EDE_File) {
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(EDE_File, bytes, error)) {
    return NotRead(Exists(EDE_File) ? FileState::Failed : FileState::Missing, error);
  }
  return ReadEdeBytes(bytes, EDE_File);
}

}  // namespace rudoridavu
