#include "bacnet/AccessCombinations.h"

#include <algorithm>
#include <cstdint>

#include "bacnet/BACnetNames.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

constexpr int kAccumulatorOnly[] = {kAccumulator};
constexpr int kBinaryTypes[] = {kBinaryInput, kBinaryOutput, kBinaryValue};
constexpr int kMultiStateTypes[] = {kMultiStateInput, kMultiStateOutput, kMultiStateValue};
constexpr int kMultiStateAndBinaryTypes[] = {kMultiStateInput, kMultiStateOutput, kMultiStateValue,
                                             kBinaryInput,     kBinaryOutput,     kBinaryValue};
constexpr int kLifeSafetyTypes[] = {kLifeSafetyPoint, kLifeSafetyZone};

enum class Scope { EveryType, AllBut, Only };

// Stands for every proprietary property number in the rule tables.
constexpr int kAnyProprietary = -1;
constexpr int kNoBytes = 0;

struct PropertyRule {
  int property;
  Scope scope;
  std::span<const int> types;
  int bytes;
};

// A proprietary object type is in none of the lists, so the properties kept
// for named types ("Only") refuse it and every other property takes it.
constexpr PropertyRule kReadProperties[] = {
    {kPresentValue, Scope::EveryType, {}, kNoBytes},     // its size follows the object type
    {75, Scope::EveryType, {}, 4},                       // Object Identifier
    {117, Scope::AllBut, kMultiStateAndBinaryTypes, 4},  // Units
    {187, Scope::Only, kAccumulatorOnly, 1},             // Scale
    {185, Scope::Only, kAccumulatorOnly, 5},             // PreScale
    {84, Scope::Only, kBinaryTypes, 1},                  // Polarity
    {36, Scope::EveryType, {}, 4},                       // Event State
    {111, Scope::EveryType, {}, 1},                      // Status Flags
    {79, Scope::EveryType, {}, 2},                       // Object Type
    {74, Scope::Only, kMultiStateTypes, 4},              // Number of States
    {kMode, Scope::EveryType, {}, 1},
    {kAnyProprietary, Scope::EveryType, {}, kNoBytes},
};

constexpr PropertyRule kWriteProperties[] = {
    {kPresentValue, Scope::AllBut, kLifeSafetyTypes, kNoBytes},
    {kMode, Scope::Only, kLifeSafetyTypes, kNoBytes},
    {kAnyProprietary, Scope::AllBut, kLifeSafetyTypes, kNoBytes},
};

// Mode of a life safety object is an enumeration.
constexpr BACnetDataType kModeDataType = kDataEnumerated;

bool InScope(const PropertyRule& rule, int objectType) {
  const bool listed = std::ranges::find(rule.types, objectType) != rule.types.end();
  switch (rule.scope) {
    case Scope::EveryType:
      return true;
    case Scope::AllBut:
      return !listed;
    case Scope::Only:
      return listed;
  }
  return false;
}

// A number in first..last, read from the text with spaces trimmed.
std::optional<int> NumberIn(std::string_view text, int first, int last) {
  const std::int64_t number = Integer64Or(NameKey(text), -1);
  if (number < first || number > last) return std::nullopt;
  return static_cast<int>(number);
}

bool IsProprietaryObjectType(int objectType) {
  return objectType >= kFirstProprietaryObjectType && objectType <= kLastProprietaryObjectType;
}

// Only the display name counts here: a bare "85" is not Present Value.
std::optional<AccessProperty> PropertyNamed(std::string_view str) {
  const std::string key = NameKey(str);
  for (const PropertyName& property : PropertyNames()) {
    if (NameKey(property.name) == key) return AccessProperty{property.code, false, std::nullopt};
  }
  if (auto number = NumberIn(str, kFirstProprietaryProperty, kLastProprietaryProperty)) {
    return AccessProperty{*number, true, std::nullopt};
  }
  return std::nullopt;
}

const PropertyRule* RuleFor(std::span<const PropertyRule> rules, int ruleProperty) {
  auto rule = std::ranges::find(rules, ruleProperty, &PropertyRule::property);
  return rule != rules.end() ? &*rule : nullptr;
}

// The data type code a write row of a named object type must give: Mode's,
// or the type of the Present Value the names table gives the object type.
std::optional<int> RequiredDataType(int objectType, int property) {
  if (property == kMode) return IsLifeSafetyObjectType(objectType) ? std::optional<int>(kModeDataType) : std::nullopt;
  if (property != kPresentValue || IsLifeSafetyObjectType(objectType)) return std::nullopt;
  for (const ObjectTypeName& type : ObjectTypeNames()) {
    if (type.code == objectType && type.writeListPosition != kNotInList) return type.presentValueDataType;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> Check_Object_Type(std::string_view str, AccessTable read_write) {
  const std::string key = NameKey(str);
  for (const ObjectTypeName& type : ObjectTypeNames()) {
    const int position = read_write == AccessTable::Read ? type.readListPosition : type.writeListPosition;
    if (position != kNotInList && NameKey(type.name) == key) return type.code;
  }
  return NumberIn(str, kFirstProprietaryObjectType, kLastProprietaryObjectType);
}

std::optional<AccessProperty> Check_Property(std::string_view str, AccessTable read_write, int objectType) {
  std::optional<AccessProperty> property = PropertyNamed(str);
  if (!property) return std::nullopt;
  const std::span<const PropertyRule> rules =
      read_write == AccessTable::Read ? std::span<const PropertyRule>(kReadProperties) : kWriteProperties;
  const PropertyRule* rule = RuleFor(rules, property->proprietary ? kAnyProprietary : property->code);
  if (rule == nullptr || !InScope(*rule, objectType)) return std::nullopt;
  if (rule->bytes != kNoBytes) property->bytes = rule->bytes;
  return property;
}

bool Check_Data_Type(std::string_view str, int objectType, const AccessProperty& property) {
  if (property.proprietary) return true;
  if (property.code == kPresentValue && IsProprietaryObjectType(objectType)) return true;
  const std::optional<int> required = RequiredDataType(objectType, property.code);
  return required && DataTypeCode(str) == *required;
}

std::string Aspected_Data_Type_Value(int objectType, const AccessProperty& property) {
  if (property.proprietary || property.code != kPresentValue) return "";
  const std::optional<int> required = RequiredDataType(objectType, property.code);
  return required ? DataTypeNameOf(*required) : "";
}

bool IsLifeSafetyObjectType(int objectType) {
  return std::ranges::find(kLifeSafetyTypes, objectType) != std::end(kLifeSafetyTypes);
}

int Check_Num_Byte_Max(std::string_view str) {
  return NameKey(str) == NameKey(Get_ObjType_EDE(kBitStringValue)) ? kLargestBitStringNumByte : kLargestNumByte;
}

std::optional<int> ReadPropertyBytes(int propertyCode) {
  const PropertyRule* rule = propertyCode == kAnyProprietary ? nullptr : RuleFor(kReadProperties, propertyCode);
  if (rule == nullptr || rule->bytes == kNoBytes) return std::nullopt;
  return rule->bytes;
}

}  // namespace rudoridavu
