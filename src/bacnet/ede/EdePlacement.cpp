/*
 * Turns the chosen objects of an EDE file into rows of the read and write access tables. Each
 * table gets a cursor that starts at its first row without an address and at the end of its
 * furthest value. PlaceEdeObjects first counts the rows needed and the objects without an address;
 * only when nothing stands in the way does it walk the objects, building each row from the
 * cursor's position and then moving the cursor on. A refused import comes back as counts in the
 * result, which EdeImportRefusal words for the user.
 */
#include "bacnet/ede/EdePlacement.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "bacnet/BACnetNames.h"
#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

// The values a new row takes where the object brings none.
constexpr const char* kSet = "Y";
constexpr const char* kClear = "N";
constexpr const char* kDefaultPollTime = "1000";
constexpr const char* kNoMaxError = "0";
constexpr const char* kFirstBit = "0";
constexpr const char* kNoPriority = "0";

std::string Flag(bool set) { return set ? kSet : kClear; }

// The object type as the name lookups take it; a number beyond int is no known type.
int TypeCode(std::int64_t objectType) {
  // Casting without this check would wrap a large number onto a small code: 4294967298 would
  // become 2.
  if (objectType < std::numeric_limits<int>::min() || objectType > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(objectType);
}

std::string MnemonicOf(const TBACnet_Var& object) {
  return std::string(object.object_name).append(" - ").append(object.description);
}

// A Melcohit object without an address of its own belongs to the device typed in the window.
std::string KeyOf(const TBACnet_Var& object, const EdeImportSettings& settings) {
  return settings.Melcohit && !IsBlank(object.melcohit->IP_Address) ? std::string(object.melcohit->IP_Address)
                                                                    : settings.deviceAddress;
}

// The position argument counts only for a standard file. A Melcohit object's position, start bit
// and poll time go into the row as the texts they are, so an empty column leaves an empty cell.
BACnet_Read_Row ReadRowFor(const TBACnet_Var& object, const EdeImportSettings& settings, std::int64_t position) {
  const bool fromFile = settings.Melcohit;
  const int type = TypeCode(object.object_type);
  return {
      .Enable = kSet,
      .IP_Address_Slave_ID = KeyOf(object, settings),
      .Object_Type = Get_ObjType_EDE(type),
      .Instance = std::to_string(object.object_instance),
      .Property = kPresentValueName,
      .NumByte = std::to_string(Get_NumByte_EDE(type)),
      .Enable_Destination = kClear,
      .Destination_Network = "",
      .Destination_Length = "",
      .Destination_Address = "",
      .PollTime = fromFile ? std::string(object.melcohit->PollTimeRead) : kDefaultPollTime,
      .MaxError = kNoMaxError,
      .Position = fromFile ? std::string(object.melcohit->PositionRead) : std::to_string(position),
      .StartBit = fromFile ? std::string(object.melcohit->StartBitRead) : kFirstBit,
      .Swap = Flag(object.Swap_Read),
      .FloatToInt = kClear,
      .MultiplicationFactor = "",
      .Mnemonic = MnemonicOf(object),
  };
}

// Works as ReadRowFor does, with the priority and the three triggers added: outside a Melcohit
// file the priority is "0" and the triggers are all "N".
BACnet_Write_Row WriteRowFor(const TBACnet_Var& object, const EdeImportSettings& settings, std::int64_t position) {
  const bool fromFile = settings.Melcohit;
  const int type = TypeCode(object.object_type);
  return {
      .Enable = kSet,
      .IP_Address_Slave_ID = KeyOf(object, settings),
      .Object_Type = Get_ObjType_EDE(type),
      .Data_Type = Get_DataType_EDE(type),
      .Instance = std::to_string(object.object_instance),
      .Property = kPresentValueName,
      .Priority = fromFile ? std::string(object.melcohit->Priority) : kNoPriority,
      .NumByte = std::to_string(Get_NumByte_EDE(type)),
      .Enable_Destination = kClear,
      .Destination_Network = "",
      .Destination_Length = "",
      .Destination_Address = "",
      .OnChange = Flag(fromFile && object.melcohit->OnChange),
      .OnCMD = Flag(fromFile && object.melcohit->OnCMD),
      .OnTimer = Flag(fromFile && object.melcohit->OnTimer),
      .PollTime = fromFile ? std::string(object.melcohit->PollTimeWrite) : kDefaultPollTime,
      .MaxError = kNoMaxError,
      .Position = fromFile ? std::string(object.melcohit->PositionWrite) : std::to_string(position),
      .StartBit = fromFile ? std::string(object.melcohit->StartBitWrite) : kFirstBit,
      .Swap = Flag(object.Swap_Write),
      .IntToFloat = kClear,
      .MultiplicationFactor = "",
      .Mnemonic = MnemonicOf(object),
  };
}

// Where a table's next new row goes and where its value starts in the data image.
struct TableCursor {
  std::size_t row = 0;
  std::int64_t position = 0;
};

// With registers integrity a value never starts on the odd byte of a register.
std::int64_t Aligned(std::int64_t position, bool registersIntegrity) {
  // Rounds up only: 5 becomes 6, while 4 stays 4.
  return registersIntegrity && position % 2 != 0 ? position + 1 : position;
}

// The first row without an address, however full the rows below it are.
template <typename Row>
std::size_t NextFreeRow(std::span<const Row> rows) {
  // When no address is blank, find_if gives the end and the result is the table size, which
  // PlaceEdeObjects turns into zero free rows.
  auto free = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return IsBlank(row.IP_Address_Slave_ID); });
  return static_cast<std::size_t>(free - rows.begin());
}

// The end of the furthest value of any addressed row, over the whole table.
// Position and NumByte count only as the house integers (no blanks), both >= 0.
template <typename Row>
std::int64_t NextFreePosition(std::span<const Row> rows) {
  // Gaps are not reused: values at 0 with 4 bytes and at 10 with 2 bytes give 12. A table without
  // addressed rows gives 0.
  std::int64_t next = 0;
  for (const Row& row : rows) {
    if (IsBlank(row.IP_Address_Slave_ID)) continue;
    const std::optional<std::int32_t> position = ReadInteger(row.Position);
    const std::optional<std::int32_t> numByte = ReadInteger(row.NumByte);
    if (!position || !numByte || *position < 0 || *numByte < 0) continue;
    // Added in 64 bits, since two values near the 32-bit limit would overflow an int.
    next = std::max(next, std::int64_t{*position} + *numByte);
  }
  return next;
}

template <typename Row>
TableCursor StartOf(std::span<const Row> rows, bool registersIntegrity) {
  return {NextFreeRow(rows), Aligned(NextFreePosition(rows), registersIntegrity)};
}

template <typename Row>
void PlaceRow(std::vector<Row>& rows, TableCursor& cursor, Row row, int numByte, bool registersIntegrity) {
  rows[cursor.row] = std::move(row);
  // Aligning after the step keeps the cursor ready for the next value: from 4, a one-byte value
  // leads to 5 without integrity and to 6 with it.
  cursor.position = Aligned(cursor.position + numByte, registersIntegrity);
  ++cursor.row;
}

// Chosen objects whose rows would have no address: such a row ends the table, so nothing after it would count.
std::size_t WithoutAddress(std::span<const TBACnet_Var> objects, const EdeImportSettings& settings) {
  // An object both read and written counts once here. One with neither direction chosen makes no
  // row, so its missing address does not matter.
  return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [&](const TBACnet_Var& object) {
    return object.import && (object.read || object.write) && IsBlank(KeyOf(object, settings));
  }));
}

// The test must match the one in the placing loop of PlaceEdeObjects, or PlaceRow could index past
// the table's end. The member pointer picks the read or the write flag.
std::size_t RowsNeeded(std::span<const TBACnet_Var> objects, bool TBACnet_Var::*direction) {
  return static_cast<std::size_t>(std::count_if(
      objects.begin(), objects.end(), [&](const TBACnet_Var& object) { return object.import && object.*direction; }));
}

}  // namespace

EdePlacementResult PlaceEdeObjects(AccessTables& tables, std::span<const TBACnet_Var> objects,
                                   const EdeImportSettings& settings) {
  const bool integrity = settings.registersIntegrity;
  TableCursor read = StartOf<BACnet_Read_Row>(tables.read, integrity);
  TableCursor write = StartOf<BACnet_Write_Row>(tables.write, integrity);
  const std::size_t readNeeded = RowsNeeded(objects, &TBACnet_Var::read);
  const std::size_t writeNeeded = RowsNeeded(objects, &TBACnet_Var::write);

  std::vector<EdeShortfall> shortfalls;
  // Cannot go below zero, as the cursor's row is at most the table size. Filled rows below the
  // first free one count as free too, since placing replaces them.
  const std::size_t readFree = tables.read.size() - read.row;
  const std::size_t writeFree = tables.write.size() - write.row;
  if (readNeeded > readFree) shortfalls.push_back({AccessTable::Read, readNeeded, readFree});
  if (writeNeeded > writeFree) shortfalls.push_back({AccessTable::Write, writeNeeded, writeFree});

  EdePlacementResult result;
  result.shortfalls = std::move(shortfalls);
  result.withoutAddress = WithoutAddress(objects, settings);
  // Both tables are checked before either is touched, so an import that fits only one of them
  // changes neither.
  if (result.Placed()) {
    for (const TBACnet_Var& object : objects) {
      if (!object.import) continue;
      const int numByte = Get_NumByte_EDE(TypeCode(object.object_type));
      // The row takes the position before PlaceRow moves it. The cursor advances by the type's
      // byte count for Melcohit objects too, though their rows carry their own positions.
      if (object.read) PlaceRow(tables.read, read, ReadRowFor(object, settings, read.position), numByte, integrity);
      if (object.write)
        PlaceRow(tables.write, write, WriteRowFor(object, settings, write.position), numByte, integrity);
    }
    result.readAdded = readNeeded;
    result.writeAdded = writeNeeded;
  }
  // After a refusal these are still the starting positions, aligned when integrity is on.
  result.nextReadPosition = read.position;
  result.nextWritePosition = write.position;
  return result;
}

namespace {

std::string RowCount(const StringTable& texts, std::size_t count) {
  return count == 1 ? texts[Msg::RowCountOne] : texts.Fill(Msg::RowCountMany, {std::to_string(count)});
}

std::string FreeRowsText(const StringTable& texts, std::size_t free) {
  if (free == 0) return texts[Msg::ImportFreeRowsNone];
  if (free == 1) return texts[Msg::ImportFreeRowsOne];
  return texts.Fill(Msg::ImportFreeRowsMany, {std::to_string(free)});
}

std::string ShortfallText(const StringTable& texts, const EdeShortfall& s) {
  const Msg table = s.table == AccessTable::Read ? Msg::ReadTableName : Msg::WriteTableName;
  return texts.Fill(Msg::ImportNoRoomTable, {RowCount(texts, s.needed), texts[table], FreeRowsText(texts, s.free)});
}

}  // namespace

// Missing addresses are reported ahead of missing rows, so the user sees only the first when both
// occur. PlaceEdeObjects gives at most two shortfalls, the read table's first, and the last line
// relies on that.
std::string EdeImportRefusal(const StringTable& texts, const EdePlacementResult& result) {
  if (result.withoutAddress > 0) return texts.Fill(Msg::EdeImportNoAddress, {std::to_string(result.withoutAddress)});
  const std::vector<EdeShortfall>& shortfalls = result.shortfalls;
  if (shortfalls.empty()) return {};
  if (shortfalls.size() == 1) return texts.Fill(Msg::ImportNoRoom, {ShortfallText(texts, shortfalls[0])});
  return texts.Fill(Msg::ImportNoRoomBoth, {ShortfallText(texts, shortfalls[0]), ShortfallText(texts, shortfalls[1])});
}

}  // namespace rudoridavu
