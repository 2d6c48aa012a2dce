#include "compiler/RowCompile.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>

#include "bacnet/AccessRows.h"
#include "bacnet/BACnetNames.h"
#include "compiler/RowTextRules.h"
#include "text/FlagText.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

// The attributes of a row, in the order the editor writes them. Enable and
// Mnemonic are not compiled; they are known so that the search below passes them quickly.
using enum AccessAttribute;
using Attribute = AccessAttribute;
constexpr std::size_t kAttributeCount = kAccessAttributeNames.size();
constexpr auto kNoAttribute = static_cast<Attribute>(kAttributeCount);

// The texts of one row element by attribute; empty for a missing attribute.
struct AttributeTexts {
  std::array<std::string_view, kAttributeCount> texts{};

  std::string_view operator[](Attribute attribute) const { return texts[static_cast<std::size_t>(attribute)]; }
};

// An integer attribute, stored with its low bits. With a gate, the field is 0
// unless the gate's flag is set.
struct IntegerRule {
  Attribute attribute;
  std::int32_t fallback;
  RowField field;
  Attribute gate = kNoAttribute;
};

// A name looked up in the BACnet enumerations.
struct CodeRule {
  Attribute attribute;
  RowCompiler::NameList list;
  RowField field;
};

constexpr int (*kNameLookups[])(std::string_view) = {ObjectTypeCode, PropertyCode, DataTypeCode};
static_assert(std::size(kNameLookups) == RowCompiler::kNameListCount);

enum class FlagMatch { IgnoringBlanksAndCase, Exact };

struct FlagRule {
  Attribute attribute;
  FlagMatch match;
  RowField field;
  std::uint8_t bit;
};

struct RowKind {
  std::uint8_t service;
  std::span<const IntegerRule> integers;
  std::span<const CodeRule> codes;
  std::span<const FlagRule> flags;
};

constexpr std::uint8_t kFactorBit = 0x04;  // the float conversion flag enables the factor

constexpr IntegerRule kReadIntegers[] = {
    {NumByte, 0, RowField::NumByte},
    {StartBit, 0, RowField::StartBit},
    {MaxError, 0, RowField::MaxError},
    {Position, 0, RowField::Position},
    {PollTime, 1000, RowField::PollTime},
    {Instance, 0, RowField::Instance},
    {Destination_Network, 1, RowField::DestinationNetwork},
};

constexpr IntegerRule kWriteIntegers[] = {
    {Priority, 0, RowField::Priority}, {NumByte, 0, RowField::NumByte},
    {StartBit, 0, RowField::StartBit}, {MaxError, 0, RowField::MaxError},
    {Position, 0, RowField::Position}, {PollTime, 1000, RowField::PollTime, OnTimer},
    {Instance, 0, RowField::Instance}, {Destination_Network, 1, RowField::DestinationNetwork},
};

constexpr CodeRule kReadCodes[] = {
    {Property, RowCompiler::Properties, RowField::Property},
    {Object_Type, RowCompiler::ObjectTypes, RowField::ObjectType},
};

constexpr CodeRule kWriteCodes[] = {
    {Data_Type, RowCompiler::DataTypes, RowField::DataType},
    {Property, RowCompiler::Properties, RowField::Property},
    {Object_Type, RowCompiler::ObjectTypes, RowField::ObjectType},
};

constexpr FlagRule kReadFlags[] = {
    {Swap, FlagMatch::IgnoringBlanksAndCase, RowField::OptionFlags, 0x01},
    {Enable_Destination, FlagMatch::IgnoringBlanksAndCase, RowField::OptionFlags, 0x02},
    {FloatToInt, FlagMatch::Exact, RowField::OptionFlags, kFactorBit},
};

constexpr FlagRule kWriteFlags[] = {
    {OnChange, FlagMatch::IgnoringBlanksAndCase, RowField::LinkFlags, 0x10},
    {Swap, FlagMatch::IgnoringBlanksAndCase, RowField::OptionFlags, 0x01},
    {OnCMD, FlagMatch::IgnoringBlanksAndCase, RowField::OptionFlags, 0x08},
    {Enable_Destination, FlagMatch::IgnoringBlanksAndCase, RowField::OptionFlags, 0x02},
    {IntToFloat, FlagMatch::Exact, RowField::OptionFlags, kFactorBit},
};

constexpr std::uint8_t kReadPropertyService = 12;
constexpr std::uint8_t kWritePropertyService = 15;

constexpr RowKind kReadRow = {kReadPropertyService, kReadIntegers, kReadCodes, kReadFlags};
constexpr RowKind kWriteRow = {kWritePropertyService, kWriteIntegers, kWriteCodes, kWriteFlags};

// One pass over the element's attributes. Rows written by the editor keep
// the table order, so the search starts after the name matched last; the
// first attribute of a name counts.
AttributeTexts GatherAttributes(pugi::xml_node element) {
  AttributeTexts texts{};
  std::array<bool, kAttributeCount> seen{};
  std::size_t next = 0;
  for (pugi::xml_attribute attribute : element.attributes()) {
    const char* name = attribute.name();
    for (std::size_t tried = 0; tried < kAttributeCount; ++tried) {
      std::size_t index = (next + tried) % kAttributeCount;
      if (std::strcmp(name, kAccessAttributeNames[index]) != 0) continue;
      if (!seen[index]) {
        seen[index] = true;
        texts.texts[index] = attribute.value();
      }
      next = index + 1;
      break;
    }
  }
  return texts;
}

bool FlagOf(const FlagRule& rule, const AttributeTexts& texts) {
  std::string_view text = texts[rule.attribute];
  return rule.match == FlagMatch::Exact ? IsExactlyY(text) : IsYIgnoringBlanksAndCase(text);
}

AccessRow CompileRow(RowCompiler& compiler, const RowContext& context, pugi::xml_node element, const RowKind& kind) {
  static const AccessRow kReset = ResetAccessRow();
  const AttributeTexts texts = GatherAttributes(element);
  AccessRow row = kReset;

  StoreRowField(row, RowField::SlaveAddress, SlaveAddressValue(texts[IP_Address_Slave_ID], context.bankType));
  StoreRowField(row, RowField::Service, kind.service);
  for (const CodeRule& rule : kind.codes) {
    StoreRowField(row, rule.field, static_cast<std::uint32_t>(compiler.CodeOf(rule.list, texts[rule.attribute])));
  }
  for (const IntegerRule& rule : kind.integers) {
    if (rule.gate != kNoAttribute && !IsYIgnoringBlanksAndCase(texts[rule.gate])) continue;
    StoreRowField(row, rule.field, static_cast<std::uint32_t>(IntegerOr(texts[rule.attribute], rule.fallback)));
  }

  StoreRowField(row, RowField::LinkFlags, LinkTypeBit(context.bankType));
  for (const FlagRule& rule : kind.flags) {
    if (FlagOf(rule, texts)) StoreRowField(row, rule.field, RowFieldValue(row, rule.field) | rule.bit);
  }

  // The destination is compiled whether or not Enable_Destination is set.
  Destination destination = DestinationOf(texts[Destination_Length], texts[Destination_Address]);
  StoreRowField(row, RowField::DestinationLength, destination.length);
  StoreRowBytes(row, RowField::DestinationAddress, destination.address);

  if (RowFieldValue(row, RowField::OptionFlags) & kFactorBit) {
    float factor = MultiplicationFactorOf(texts[MultiplicationFactor]);
    StoreRowField(row, RowField::MultiplicationFactor, std::bit_cast<std::uint32_t>(factor));
  }
  return row;
}

}  // namespace

int RowCompiler::CodeOf(NameList list, std::string_view text) {
  CodeCache& cache = codes_[list];
  if (auto known = cache.find(text); known != cache.end()) return known->second;
  int code = kNameLookups[list](text);
  cache.emplace(text, code);
  return code;
}

AccessRow RowCompiler::CompileReadRow(pugi::xml_node element) { return CompileRow(*this, context_, element, kReadRow); }

AccessRow RowCompiler::CompileWriteRow(pugi::xml_node element) {
  return CompileRow(*this, context_, element, kWriteRow);
}

AccessRow CompileReadRow(pugi::xml_node element, const RowContext& context) {
  return RowCompiler(context).CompileReadRow(element);
}

AccessRow CompileWriteRow(pugi::xml_node element, const RowContext& context) {
  return RowCompiler(context).CompileWriteRow(element);
}

}  // namespace rudoridavu
