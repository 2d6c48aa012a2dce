#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu {

// Fixed display names of BACnet object types, properties and data types with
// their codes. The names never change with the language.

inline constexpr int kNotInList = 0;

// The BACnet object types the system knows, by their codes.
enum BACnetObjectType : int {
  kAnalogInput = 0,
  kAnalogOutput = 1,
  kAnalogValue = 2,
  kBinaryInput = 3,
  kBinaryOutput = 4,
  kBinaryValue = 5,
  kDevice = 8,
  kMultiStateInput = 13,
  kMultiStateOutput = 14,
  kMultiStateValue = 19,
  kLifeSafetyPoint = 21,
  kLifeSafetyZone = 22,
  kAccumulator = 23,
  kAccessDoor = 30,
  kBitStringValue = 39,
  kIntegerValue = 45,
  kLargeAnalogValue = 46,
  kPositiveIntegerValue = 48,
  kLightingOutput = 54,
};

// The BACnet properties the rules name, by their codes.
enum BACnetPropertyId : int {
  kPresentValue = 85,
  kMode = 160,
};
inline constexpr const char* kPresentValueName = "Present Value (85)";

// The BACnet application data types, by their codes.
enum BACnetDataType : int {
  kDataNull = 0,
  kDataBoolean = 1,
  kDataUnsignedInt = 2,
  kDataSignedInt = 3,
  kDataReal = 4,
  kDataDouble = 5,
  kDataOctetString = 6,
  kDataCharacterString = 7,
  kDataBitString = 8,
  kDataEnumerated = 9,
  kDataDate = 10,
  kDataTime = 11,
  kDataObjectId = 12,
};

struct ObjectTypeName {
  const char* name;
  int code;
  int readListPosition;   // 1-based place in the read table's list, kNotInList when not offered
  int writeListPosition;  // 1-based place in the write table's list, kNotInList when not offered
  BACnetDataType presentValueDataType;
  int valueSize;  // bytes of the Present Value; 999 marks a bit string
};

struct PropertyName {
  const char* name;
  int code;
  int readListPosition;
  int writeListPosition;
};

struct DataTypeName {
  const char* name;
  int code;
};

// The object types with a display name: those the tables offer and the EDE import lists.
std::span<const ObjectTypeName> ObjectTypeNames();
std::span<const PropertyName> PropertyNames();
std::span<const DataTypeName> DataTypeNames();

// The lists the editor offers, in list order.
std::vector<std::string> ReadObjectTypeList();
std::vector<std::string> WriteObjectTypeList();
std::vector<std::string> ReadPropertyList();
std::vector<std::string> WritePropertyList();
std::vector<std::string> DataTypeList();

// Name to code: the text is trimmed of spaces and compared without case with
// the display names. ObjectTypeCode and PropertyCode then take a decimal
// number as the code itself, anything else as 0; DataTypeCode gives 0 ("Null")
// for any text that is not a name.
int ObjectTypeCode(std::string_view text);
int PropertyCode(std::string_view text);
int DataTypeCode(std::string_view text);

// Code to name, for rows made from imported objects: the object type's name
// (empty when unknown), its Present Value data type ("Null" when unknown) and
// its value size (4 when unknown).
std::string Get_ObjType_EDE(int code);
// The display name of a data type code; empty when no data type has it.
std::string DataTypeNameOf(int code);
std::string Get_DataType_EDE(int code);
int Get_NumByte_EDE(int code);

// The comparison form of the lookups: spaces trimmed, a..z upper-cased.
std::string NameKey(std::string_view text);

}  // namespace rudoridavu
