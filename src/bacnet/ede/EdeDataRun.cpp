#include "bacnet/ede/EdeDataRun.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "bacnet/BACnetNames.h"
#include "bacnet/ede/EdeMelcohit.h"
#include "bacnet/ede/EdeObjectRules.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// The texts of a record, which in a joined line may hold the line breaks of its
// quoted fields. Lines of a Melcohit file are never joined.
constexpr std::string_view TBACnet_Var::*kObjectTexts[] = {
    &TBACnet_Var::keyname,
    &TBACnet_Var::object_name,
    &TBACnet_Var::description,
    &TBACnet_Var::present_value_default,
    &TBACnet_Var::min_present_value,
    &TBACnet_Var::max_present_value,
    &TBACnet_Var::hi_limit,
    &TBACnet_Var::low_limit,
    &TBACnet_Var::stete_text_reference,
    &TBACnet_Var::unit_code,
    &TBACnet_Var::vendor_specific_address,
};

// A grid cell, the mnemonic and the tables file hold one line: each line break
// (CR LF, LF or CR) in a field reads as one blank.
void BlankLineBreaks(TBACnet_Var& object, EdeTexts& texts) {
  for (std::string_view TBACnet_Var::*member : kObjectTexts) {
    std::string_view& field = object.*member;
    if (field.find_first_of("\r\n") == std::string_view::npos) continue;
    std::string oneLine;
    for (std::size_t k = 0; k < field.size(); ++k) {
      const bool crLf = field[k] == '\r' && k + 1 < field.size() && field[k + 1] == '\n';
      if (crLf) ++k;
      oneLine.push_back(field[k] == '\r' || field[k] == '\n' ? ' ' : field[k]);
    }
    field = texts.Keep(oneLine);
  }
}

// Device objects are never listed, but their rows name the devices whose
// objects are; the first row of a device names it.
constexpr std::int64_t kDeviceObjectType = kDevice;

}  // namespace

EdeDataRead ReadEdeDataLines(const EdeDataSource& source, std::size_t first) {
  EdeDataRead read;
  // Room for a record of every line that is not blank: a large list is then never moved.
  read.objects.reserve(
      static_cast<std::size_t>(std::ranges::count_if(source.lines.subspan(first), std::not_fn(IsBlank))));
  std::size_t nextJoined = 0;
  for (std::size_t i = first; i < source.lines.size(); ++i) {
    const std::string_view line = source.lines[i];
    if (IsBlank(line)) continue;
    TBACnet_Var object;
    source.reader.Read(line, source.texts, object);
    if (nextJoined < source.joined.size() && source.joined[nextJoined] == i) {
      ++nextJoined;
      BlankLineBreaks(object, source.texts);
    }
    if (object.object_type == kDeviceObjectType) {
      read.deviceNames.try_emplace(object.device_obj_instance, object.object_name);
    }
    if (!IsListedEdeObjectType(object.object_type)) continue;
    SetInitialSelection(object);
    if (source.melcohit && !decodeForMelcohit(object, line, source.texts)) {
      read.shortMelcohitLines.push_back(i + 1);
    }
    read.devices.Count(object.device_obj_instance);
    read.objects.push_back(object);
  }
  return read;
}

}  // namespace rudoridavu
