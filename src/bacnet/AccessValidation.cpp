#include "bacnet/AccessValidation.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "bacnet/BACnetNames.h"
#include "bacnet/DestinationLengths.h"
#include "text/FlagText.h"
#include "text/IntegerText.h"
#include "text/IpText.h"
#include "text/RealText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::int64_t kMaxInstance = 4294967295;
constexpr std::int64_t kMaxPollTime = 100000000;
constexpr std::int64_t kMaxByte = 255;
constexpr std::int64_t kMaxWord = 65535;
constexpr std::int64_t kMaxPriority = 16;

// The destination messages of one table.
struct DestinationSlots {
  int network;
  int length;       // a numbered length other than 1, 2 or 6
  int byteAddress;  // length 1
  int wordAddress;  // length 2
  int endpoint;     // length 6
  int listLength;   // not "M1".."M8"
  int listByte;     // an item of the list that is not a byte
  int tooManyBytes;
  int tooFewBytes;
};

constexpr DestinationSlots kReadDestination = {670, 671, 672, 673, 674, 686, 682, 684, 688};
constexpr DestinationSlots kWriteDestination = {675, 676, 677, 678, 679, 687, 683, 685, 689};

const DestinationSlots& DestinationSlotsOf(AccessTable table) {
  return table == AccessTable::Read ? kReadDestination : kWriteDestination;
}

enum class Step {
  Key,          // by BACnet type: an IPv4 address, a Slave ID, or nothing
  ObjectType,   // in the table's list
  Range,        // decimal min..max
  Property,     // taken with the object type
  DataType,     // fits object type and property
  NumByte,      // decimal 0..Check_Num_Byte_Max
  Destination,  // when Enable_Destination is set
  Factor,       // a real number
};

template <typename Row>
struct RowCheck {
  Step step;
  std::string Row::*field = nullptr;
  int slot = 0;
  int otherSlot = 0;  // Key: the Slave ID message; Property: the Life Safety one; DataType: the Mode one
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::string Row::*onlyWhen = nullptr;  // the check runs only when IsYIgnoringCase(flag)
};

using R = BACnet_Read_Row;
using W = BACnet_Write_Row;

constexpr RowCheck<R> kReadChecks[] = {
    {.step = Step::Key, .slot = 638, .otherSlot = 639},
    {.step = Step::ObjectType, .field = &R::Object_Type, .slot = 640},
    {.step = Step::Range, .field = &R::Instance, .slot = 641, .min = 0, .max = kMaxInstance},
    {.step = Step::Property, .field = &R::Property, .slot = 642},
    {.step = Step::Range, .field = &R::NumByte, .slot = 643, .min = 0, .max = kLargestNumByte},
    {.step = Step::Destination},
    {.step = Step::Range, .field = &R::PollTime, .slot = 644, .min = 0, .max = kMaxPollTime},
    {.step = Step::Range, .field = &R::MaxError, .slot = 645, .min = 0, .max = kMaxWord},
    {.step = Step::Factor, .field = &R::MultiplicationFactor, .slot = 698, .onlyWhen = &R::FloatToInt},
};

constexpr RowCheck<W> kWriteChecks[] = {
    {.step = Step::Key, .slot = 647, .otherSlot = 648},
    {.step = Step::ObjectType, .field = &W::Object_Type, .slot = 649},
    {.step = Step::Range, .field = &W::Instance, .slot = 650, .min = 0, .max = kMaxInstance},
    {.step = Step::Property, .field = &W::Property, .slot = 651, .otherSlot = 2903},
    {.step = Step::DataType, .field = &W::Data_Type, .slot = 658, .otherSlot = 2902},
    {.step = Step::Range, .field = &W::Priority, .slot = 653, .min = 0, .max = kMaxPriority},
    {.step = Step::NumByte, .field = &W::NumByte, .slot = 654},
    {.step = Step::Destination},
    {.step = Step::Range, .field = &W::PollTime, .slot = 655, .min = 0, .max = kMaxPollTime, .onlyWhen = &W::OnTimer},
    {.step = Step::Range, .field = &W::MaxError, .slot = 656, .min = 0, .max = kMaxWord},
    {.step = Step::Factor, .field = &W::MultiplicationFactor, .slot = 699, .onlyWhen = &W::IntToFloat},
};

constexpr int kReadPrefixSlot = 637;
constexpr int kWritePrefixSlot = 646;

// A fault of one row: the slot and what its text is completed with.
struct Fault {
  int slot;
  std::string completion;
};

std::optional<int> FailsUnless(bool passes, int slot) {
  if (passes) return std::nullopt;
  return slot;
}

// The number rule of every check: the whole text as an integer, -1 when it is none.
bool DecimalIn(std::string_view text, std::int64_t min, std::int64_t max) {
  const std::int64_t value = Integer64Or(text, -1);
  return value >= min && value <= max;
}

std::optional<int> KeyFault(std::string_view key, int appBACnetType, int ipSlot, int slaveIdSlot) {
  IpBytes bytes{};
  switch (appBACnetType) {
    case AppBACnetIP:
      return FailsUnless(ReadIpAddressAsTyped(key, bytes), ipSlot);
    case AppBACnetMSTP:
      return FailsUnless(DecimalIn(key, 0, kLastMstpStation), slaveIdSlot);
    default:
      return std::nullopt;
  }
}

std::optional<int> NumberedLengthFault(std::int64_t length, std::string_view address, const DestinationSlots& slots) {
  IpBytes bytes{};
  std::uint16_t port = 0;
  switch (length) {
    case kDestinationByte:
      return FailsUnless(DecimalIn(address, 0, kMaxByte), slots.byteAddress);
    case kDestinationWord:
      return FailsUnless(DecimalIn(address, 1, kMaxWord), slots.wordAddress);
    case kDestinationEndpoint:
      return FailsUnless(ReadIpEndpoint(TrimSpaces(address), bytes, port), slots.endpoint);
    default:
      return slots.length;
  }
}

// "M1".."M8": a list of as many bytes as the digit says.
std::optional<int> ListLengthFault(std::string_view lengthText, std::string_view address, AccessTable table) {
  const std::string length = NameKey(lengthText);
  const bool listLength = length.size() == 2 && length[0] == kDestinationListMark && length[1] >= '1' &&
                          length[1] <= '0' + kLongestDestinationList;
  if (!listLength) return DestinationSlotsOf(table).listLength;
  return Check_Dest_Add(address, length[1] - '0', table);
}

template <typename Row>
std::optional<int> DestinationFault(const Row& row, AccessTable table) {
  if (!IsYIgnoringSpacesAndCase(row.Enable_Destination)) return std::nullopt;
  const DestinationSlots& slots = DestinationSlotsOf(table);
  if (!DecimalIn(row.Destination_Network, 1, kMaxWord)) return slots.network;
  if (auto length = ReadInteger64(row.Destination_Length)) {
    return NumberedLengthFault(*length, row.Destination_Address, slots);
  }
  return ListLengthFault(row.Destination_Length, row.Destination_Address, table);
}

// The checks after the object type step see a valid object type; -1 only
// guards a table whose steps were put out of order.
template <typename Row>
int ObjectTypeOf(const Row& row, AccessTable table) {
  return Check_Object_Type(row.Object_Type, table).value_or(-1);
}

template <typename Row>
std::optional<int> PropertyFault(const RowCheck<Row>& check, const Row& row, AccessTable table) {
  const int objectType = ObjectTypeOf(row, table);
  if (Check_Property(row.*check.field, table, objectType)) return std::nullopt;
  return check.otherSlot != 0 && IsLifeSafetyObjectType(objectType) ? check.otherSlot : check.slot;
}

template <typename Row>
std::optional<Fault> DataTypeFault(const RowCheck<Row>& check, const Row& row, AccessTable table) {
  const int objectType = ObjectTypeOf(row, table);
  const std::optional<AccessProperty> property = Check_Property(row.Property, table, objectType);
  if (!property || Check_Data_Type(row.*check.field, objectType, *property)) return std::nullopt;
  if (property->code == kMode) return Fault{check.otherSlot, ""};
  return Fault{check.slot, Aspected_Data_Type_Value(objectType, *property)};
}

template <typename Row>
std::optional<Fault> NumByteFault(const RowCheck<Row>& check, const Row& row) {
  const int max = Check_Num_Byte_Max(row.Object_Type);
  if (DecimalIn(row.*check.field, 0, max)) return std::nullopt;
  return Fault{check.slot, std::to_string(max)};
}

std::optional<Fault> AsFault(std::optional<int> slot) {
  if (!slot) return std::nullopt;
  return Fault{*slot, ""};
}

template <typename Row>
std::optional<Fault> Evaluate(const RowCheck<Row>& check, const Row& row, AccessTable table, int appBACnetType) {
  if (check.onlyWhen != nullptr && !IsYIgnoringCase(row.*check.onlyWhen)) return std::nullopt;
  float factor = 0;
  switch (check.step) {
    case Step::Key:
      return AsFault(KeyFault(TrimSpaces(KeyField(row, appBACnetType)), appBACnetType, check.slot, check.otherSlot));
    case Step::ObjectType:
      return AsFault(FailsUnless(Check_Object_Type(row.*check.field, table).has_value(), check.slot));
    case Step::Range:
      return AsFault(FailsUnless(DecimalIn(row.*check.field, check.min, check.max), check.slot));
    case Step::Property:
      return AsFault(PropertyFault(check, row, table));
    case Step::DataType:
      return DataTypeFault(check, row, table);
    case Step::NumByte:
      return NumByteFault(check, row);
    case Step::Destination:
      return AsFault(DestinationFault(row, table));
    case Step::Factor:
      return AsFault(FailsUnless(ParseRealText(row.*check.field, factor), check.slot));
  }
  return std::nullopt;
}

template <typename Row>
std::optional<CheckFault> FirstFault(std::span<const Row> rows, std::span<const RowCheck<Row>> checks,
                                     AccessTable table, int prefixSlot, int appBACnetType, const StringTable& texts) {
  const std::size_t end = std::min(TableEnd(rows, appBACnetType), kTableRows);
  for (std::size_t i = 0; i < end; ++i) {
    if (!IsExactlyY(rows[i].Enable)) continue;
    for (const RowCheck<Row>& check : checks) {
      if (auto fault = Evaluate(check, rows[i], table, appBACnetType)) {
        return CheckFault{fault->slot,
                          texts[prefixSlot] + std::to_string(i + 1) + texts[fault->slot] + fault->completion};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CheckFault> Controllo_dati(const AccessTables& tables, const StringTable& texts) {
  const int type = tables.App_BACnet_Type;
  if (auto fault = FirstFault<R>(tables.read, kReadChecks, AccessTable::Read, kReadPrefixSlot, type, texts)) {
    return fault;
  }
  return FirstFault<W>(tables.write, kWriteChecks, AccessTable::Write, kWritePrefixSlot, type, texts);
}

std::optional<int> Check_Dest_Add(std::string_view values, int numByte, AccessTable table) {
  const DestinationSlots& slots = DestinationSlotsOf(table);
  std::string_view rest = TrimSpaces(values);
  if (rest.empty()) return slots.tooFewBytes;
  int count = 0;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = TrimSpaces(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : TrimSpaces(rest.substr(comma + 1));
    if (!DecimalIn(item, 0, kMaxByte)) return slots.listByte;
    if (++count > numByte) return slots.tooManyBytes;
  }
  return FailsUnless(count >= numByte, slots.tooFewBytes);
}

}  // namespace rudoridavu
