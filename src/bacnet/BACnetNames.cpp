#include "bacnet/BACnetNames.h"

#include <algorithm>

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr ObjectTypeName kObjectTypes[] = {
    {"Accumulator", kAccumulator, 1, kNotInList, kDataUnsignedInt, 4},
    {"Multi-State Input", kMultiStateInput, 2, kNotInList, kDataUnsignedInt, 4},
    {"Multi-State Output", kMultiStateOutput, 3, 1, kDataUnsignedInt, 4},
    {"Multi-State Value", kMultiStateValue, 4, 2, kDataUnsignedInt, 4},
    {"Analog Input", kAnalogInput, 5, kNotInList, kDataReal, 4},
    {"Analog Output", kAnalogOutput, 6, 3, kDataReal, 4},
    {"Analog Value", kAnalogValue, 7, 4, kDataReal, 4},
    {"Binary Input", kBinaryInput, 8, kNotInList, kDataEnumerated, 1},
    {"Binary Output", kBinaryOutput, 9, 5, kDataEnumerated, 1},
    {"Binary Value", kBinaryValue, 10, 6, kDataEnumerated, 1},
    {"Integer Value", kIntegerValue, 11, 7, kDataSignedInt, 4},
    {"Large Analog Value", kLargeAnalogValue, 12, 8, kDataDouble, 8},
    {"Positive Integer Value", kPositiveIntegerValue, 13, 9, kDataUnsignedInt, 4},
    {"Life Safety Point", kLifeSafetyPoint, 14, 10, kDataEnumerated, 2},
    {"Life Safety Zone", kLifeSafetyZone, 15, 11, kDataEnumerated, 2},
    {"BitString Value", kBitStringValue, 16, 12, kDataBitString, 999},
};

constexpr PropertyName kProperties[] = {
    {kPresentValueName, kPresentValue, 1, 1},
    {"Object Identifier (75)", 75, 2, kNotInList},
    {"Units (117)", 117, 3, kNotInList},
    {"Scale (187)", 187, 4, kNotInList},
    {"PreScale (185)", 185, 5, kNotInList},
    {"Polarity (84)", 84, 6, kNotInList},
    {"Event State (36)", 36, 7, kNotInList},
    {"Status Flags (111)", 111, 8, kNotInList},
    {"Object Type (79)", 79, 9, kNotInList},
    {"Number of States (74)", 74, 10, kNotInList},
    {"Mode (160)", kMode, 11, 2},
};

// In code order: the list the editor offers is this order.
constexpr DataTypeName kDataTypes[] = {
    {"Null", kDataNull},
    {"Boolean", kDataBoolean},
    {"Unsigned Int", kDataUnsignedInt},
    {"Signed Int", kDataSignedInt},
    {"Real", kDataReal},
    {"Double", kDataDouble},
    {"Octet String", kDataOctetString},
    {"Character String", kDataCharacterString},
    {"Bit String", kDataBitString},
    {"Enumerated", kDataEnumerated},
    {"Date", kDataDate},
    {"Time", kDataTime},
    {"Object ID", kDataObjectId},
};

constexpr bool InCodeOrder(std::span<const DataTypeName> types) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i].code != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(InCodeOrder(kDataTypes), "each data type sits at its code");

template <typename Entry>
const Entry* FindByName(std::span<const Entry> entries, std::string_view text) {
  const std::string key = NameKey(text);
  for (const Entry& entry : entries) {
    if (NameKey(entry.name) == key) return &entry;
  }
  return nullptr;
}

const ObjectTypeName* FindObjectType(int code) {
  for (const ObjectTypeName& type : kObjectTypes) {
    if (type.code == code) return &type;
  }
  return nullptr;
}

template <typename Entry, typename Position>
std::vector<std::string> ListOf(std::span<const Entry> entries, Position position) {
  std::vector<const Entry*> offered;
  for (const Entry& entry : entries) {
    if (entry.*position != kNotInList) offered.push_back(&entry);
  }
  std::sort(offered.begin(), offered.end(), [&](auto* a, auto* b) { return a->*position < b->*position; });
  std::vector<std::string> names;
  for (const Entry* entry : offered) names.emplace_back(entry->name);
  return names;
}

}  // namespace

std::span<const ObjectTypeName> ObjectTypeNames() { return kObjectTypes; }
std::span<const PropertyName> PropertyNames() { return kProperties; }
std::span<const DataTypeName> DataTypeNames() { return kDataTypes; }

std::vector<std::string> ReadObjectTypeList() { return ListOf(ObjectTypeNames(), &ObjectTypeName::readListPosition); }
std::vector<std::string> WriteObjectTypeList() { return ListOf(ObjectTypeNames(), &ObjectTypeName::writeListPosition); }
std::vector<std::string> ReadPropertyList() { return ListOf(PropertyNames(), &PropertyName::readListPosition); }
std::vector<std::string> WritePropertyList() { return ListOf(PropertyNames(), &PropertyName::writeListPosition); }
std::vector<std::string> DataTypeList() {
  std::vector<std::string> names;
  for (const DataTypeName& type : kDataTypes) names.emplace_back(type.name);
  return names;
}

std::string NameKey(std::string_view text) { return AsciiUpper(TrimSpaces(text)); }

int ObjectTypeCode(std::string_view text) {
  if (const ObjectTypeName* type = FindByName(ObjectTypeNames(), text)) return type->code;
  return IntegerOr(NameKey(text), 0);
}

int PropertyCode(std::string_view text) {
  if (const PropertyName* property = FindByName(PropertyNames(), text)) return property->code;
  return IntegerOr(NameKey(text), 0);
}

int DataTypeCode(std::string_view text) {
  const DataTypeName* type = FindByName(DataTypeNames(), text);
  return type != nullptr ? type->code : 0;
}

std::string Get_ObjType_EDE(int code) {
  const ObjectTypeName* type = FindObjectType(code);
  return type != nullptr ? type->name : "";
}

std::string DataTypeNameOf(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kDataTypes))) return "";
  return kDataTypes[code].name;
}

std::string Get_DataType_EDE(int code) {
  const ObjectTypeName* type = FindObjectType(code);
  return DataTypeNameOf(type != nullptr ? type->presentValueDataType : kDataNull);
}

int Get_NumByte_EDE(int code) {
  const ObjectTypeName* type = FindObjectType(code);
  return type != nullptr ? type->valueSize : 4;
}

}  // namespace rudoridavu
