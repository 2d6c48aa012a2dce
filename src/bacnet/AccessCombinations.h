#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bacnet/BACnetNames.h"

namespace rudoridavu {

// Which object types, properties and data types a row of the read or the
// write table may combine. Names match with spaces trimmed and any case;
// numbers stand for proprietary object types and properties.

enum class AccessTable { Read = 0, Write = 1 };

inline constexpr int kFirstProprietaryObjectType = 128;
inline constexpr int kLastProprietaryObjectType = 1023;
inline constexpr int kFirstProprietaryProperty = 512;
inline constexpr int kLastProprietaryProperty = 4194303;
// The most bytes a row's NumByte may name; a bit string value takes fewer.
inline constexpr int kLargestNumByte = 255;
inline constexpr int kLargestBitStringNumByte = 120;

// A property that Check_Property accepted.
struct AccessProperty {
  int code = 0;  // the BACnet property identifier; the number itself when proprietary
  bool proprietary = false;
  std::optional<int> bytes;  // read table: the bytes a named property other than Present Value stands for

  bool operator==(const AccessProperty&) const = default;
};

// The object type code the text names in the table's list, or a proprietary
// object type number; nullopt when the table does not take it.
std::optional<int> Check_Object_Type(std::string_view str, AccessTable read_write);

// The property the text names when the table takes it with that object type
// (objectType as Check_Object_Type gives it); nullopt when it does not.
std::optional<AccessProperty> Check_Property(std::string_view str, AccessTable read_write, int objectType);

// Whether a write row's Data_Type fits its object type and property. A
// proprietary property, or Present Value of a proprietary object type, takes any text.
bool Check_Data_Type(std::string_view str, int objectType, const AccessProperty& property);

// The data type Present Value of the object type requires; empty for any
// other property and for object types without a requirement.
std::string Aspected_Data_Type_Value(int objectType, const AccessProperty& property);

// Life Safety Point and Life Safety Zone: in the write table they take only Mode.
bool IsLifeSafetyObjectType(int objectType);

// The largest NumByte a write row may hold for its Object_Type text: 120 for
// a bit string value, 255 for every other text.
int Check_Num_Byte_Max(std::string_view str);

// The bytes a read property stands for, by property code; nullopt for
// Present Value (its size follows the object type), proprietary and unknown codes.
std::optional<int> ReadPropertyBytes(int propertyCode);

}  // namespace rudoridavu
