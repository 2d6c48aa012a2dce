#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compiler/AccessRow.h"

namespace rudoridavu {

// What a row's meaning depends on beyond its own attributes.
struct RowContext {
  std::int32_t bankType = 0;  // BACnet_Master_Type as ParGen.xml gave it
};

// Compiles the row elements of one access file. A table names the same few
// object types, properties and data types over and over, so each name's code
// is looked up once per compiler.
class RowCompiler {
 public:
  explicit RowCompiler(RowContext context) : context_(context) {}

  // The record of one row element of BACnet_Read or BACnet_Write. A missing
  // attribute reads as an empty text; nothing fails, a malformed value takes
  // its field's fall-back. The Enable attribute is not looked at.
  AccessRow CompileReadRow(pugi::xml_node element);
  AccessRow CompileWriteRow(pugi::xml_node element);

  // A code of the BACnet names, from the cache or looked up and kept.
  enum NameList { ObjectTypes, Properties, DataTypes, kNameListCount };
  int CodeOf(NameList list, std::string_view text);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using CodeCache = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

  RowContext context_;
  std::array<CodeCache, kNameListCount> codes_;
};

// One row on its own, as RowCompiler does it.
AccessRow CompileReadRow(pugi::xml_node element, const RowContext& context);
AccessRow CompileWriteRow(pugi::xml_node element, const RowContext& context);

}  // namespace rudoridavu
