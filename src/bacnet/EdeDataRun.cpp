#include "bacnet/EdeDataRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "bacnet/BACnetNames.h"
#include "bacnet/EdeLines.h"
#include "bacnet/EdeMelcohit.h"
#include "bacnet/EdeObjectRules.h"
#include "platform/LargePages.h"
#include "platform/TwoAtOnce.h"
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

// A record before its line is read. Copied rather than built: the copy takes a
// few wide moves where building it takes a slow string fill of its zeros.
const TBACnet_Var kFreshRecord{};

// Device objects are never listed, but their rows name the devices whose
// objects are; the first row of a device names it.
constexpr std::int64_t kDeviceObjectType = kDevice;

// Reads data lines one after the other into the records they are given.
class DataLineReader {
 public:
  DataLineReader(const EdeDataSource& source, std::size_t from, EdeDataRead& read)
      : source_(source), read_(read), nextJoined_(std::ranges::lower_bound(source.joined, from)) {
    if (source.plain) {
      plainCuts_.emplace(source.texts.Text(), source.reader.Separator(), source.reader.SeparatorsNeeded());
    }
  }

  // Reads line i into object, a fresh record, and counts its device. False,
  // with object as it is, when the line is blank or its object not listed.
  bool Read(std::size_t i, TBACnet_Var& object) {
    const std::string_view line = source_.lines[i];
    if (IsBlank(line)) return false;
    if (plainCuts_) {
      source_.reader.ReadPlain(line, plainCuts_->Of(line), object);
    } else {
      source_.reader.Read(line, source_.texts, object);
    }
    if (nextJoined_ != source_.joined.end() && *nextJoined_ == i) {
      ++nextJoined_;
      BlankLineBreaks(object, source_.texts);
    }
    if (object.object_type == kDeviceObjectType) {
      read_.deviceNames.try_emplace(object.device_obj_instance, object.object_name);
    }
    if (!IsListedEdeObjectType(object.object_type)) return false;
    SetInitialSelection(object);
    if (source_.melcohit && !decodeForMelcohit(object, line, source_.texts)) {
      read_.shortMelcohitLines.push_back(i + 1);
    }
    read_.devices.Count(object.device_obj_instance);
    return true;
  }

 private:
  const EdeDataSource& source_;
  EdeDataRead& read_;
  std::span<const std::size_t>::iterator nextJoined_;
  std::optional<EdePlainLineCuts> plainCuts_;
};

// Every data line read straight onto the end of the list, and taken back
// when it lists nothing.
void ReadInTurn(const EdeDataSource& source, std::size_t first, EdeDataRead& read) {
  DataLineReader reader(source, first, read);
  for (std::size_t i = first; i < source.lines.size(); ++i) {
    if (!reader.Read(i, read.objects.emplace_back(kFreshRecord))) read.objects.pop_back();
  }
}

// The data lines [from, to) read into their slots of records, slot 0 being
// line first. Returns how many slots list nothing; they keep a fresh record.
std::size_t ReadIntoSlots(const EdeDataSource& source, std::size_t first, std::size_t from, std::size_t to,
                          EdeRecords& records, EdeDataRead& read) {
  DataLineReader reader(source, from, read);
  std::size_t unlisted = 0;
  for (std::size_t i = from; i < to; ++i) {
    TBACnet_Var* slot = std::construct_at(&records[i - first], kFreshRecord);
    if (!reader.Read(i, *slot)) ++unlisted;
  }
  return unlisted;
}

// Below this many data lines a second thread costs more than it saves.
constexpr std::size_t kLinesWorthSharing = 20000;

// The data lines in parts of this many, taken in turn by two threads.
constexpr std::size_t kLinesInPart = 4096;

// The data lines read in parts by two threads at once, each part into its
// own slots of one list, which then closes over the slots that list nothing.
// The devices of each part are counted after those of the parts before it; a
// device keeps the name of its first row in the file.
void ReadInParts(const EdeDataSource& source, std::size_t first, EdeDataRead& read) {
  const std::size_t end = source.lines.size();
  const std::size_t parts = (end - first + kLinesInPart - 1) / kLinesInPart;
  read.objects.resize(end - first);  // unbuilt: each part builds its own
  std::vector<EdeDataRead> partReads(parts);
  std::vector<std::size_t> unlisted(parts);
  ShareParts(parts, [&](std::size_t part) {
    const std::size_t from = first + part * kLinesInPart;
    const std::size_t to = std::min(from + kLinesInPart, end);
    unlisted[part] = ReadIntoSlots(source, first, from, to, read.objects, partReads[part]);
  });
  if (std::ranges::any_of(unlisted, [](std::size_t count) { return count > 0; })) {
    std::erase_if(read.objects, [](const TBACnet_Var& object) { return !IsListedEdeObjectType(object.object_type); });
  }
  for (EdeDataRead& part : partReads) {
    read.deviceNames.merge(part.deviceNames);
    read.devices.Add(part.devices);
    read.shortMelcohitLines.insert(read.shortMelcohitLines.end(), part.shortMelcohitLines.begin(),
                                   part.shortMelcohitLines.end());
  }
}

}  // namespace

EdeDataRead ReadEdeDataLines(const EdeDataSource& source, std::size_t first, std::size_t capacity) {
  const std::size_t lineCount = source.lines.size() - first;
  EdeDataRead read;
  const std::size_t room = capacity == EdeRoomForEveryLine ? lineCount : capacity;
  read.objects.reserve(room);
  PreferLargePages(read.objects.data(), room * sizeof(TBACnet_Var));
  // Only a plain line is read without writing to the shared texts, so only
  // plain lines are shared out; and only when every line has its slot.
  if (source.plain && capacity == EdeRoomForEveryLine && lineCount >= kLinesWorthSharing) {
    ReadInParts(source, first, read);
  } else {
    ReadInTurn(source, first, read);
  }
  return read;
}

}  // namespace rudoridavu
