/*
 * Supplies the wording for showing a map: columns and their titles, cell texts, image names and
 * captions, a proposed file name, and summaries of findings and clashes. Translated words come
 * from the string table passed in, and no state is kept between calls. A MapField ties the parts
 * together: the same value picks a column's title and the text of an entry under it.
 */
#include "bacnet/map/ModbusMapTexts.h"

#include <array>
#include <string_view>

namespace rudoridavu {
namespace {

constexpr MapField kListFields[] = {MapField::Table,    MapField::Row,      MapField::Registers, MapField::Bytes,
                                    MapField::StartBit, MapField::Size,     MapField::Address,   MapField::ObjectType,
                                    MapField::Instance, MapField::Property, MapField::DataType,  MapField::Mnemonic,
                                    MapField::Flags};

// Unlike the list, this leaves out the table and the address, and gives type and instance as one
// Object column.
constexpr MapField kDocumentFields[] = {MapField::Row,      MapField::Registers, MapField::Bytes,  MapField::StartBit,
                                        MapField::Size,     MapField::DataType,  MapField::Object, MapField::Property,
                                        MapField::Mnemonic, MapField::Flags};

// The titles in MapField order.
constexpr std::array<Msg, 14> kFieldTitles = {Msg::MapColumnTable,    Msg::MapColumnRow,        Msg::MapColumnRegisters,
                                              Msg::MapColumnBytes,    Msg::MapColumnStartBit,   Msg::MapColumnSize,
                                              Msg::MapColumnAddress,  Msg::MapColumnObjectType, Msg::MapColumnInstance,
                                              Msg::MapColumnObject,   Msg::MapColumnProperty,   Msg::MapColumnDataType,
                                              Msg::MapColumnMnemonic, Msg::MapColumnFlags};

// What no file name holds on either system the program runs on.
constexpr std::string_view kNotInFileNames = "/\\:*?\"<>|";

// The read and write tab titles.
constexpr int kImageNameSlots[] = {606, 607};

std::string Range(std::int64_t first, std::int64_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::span<const MapField> MapListFields() { return kListFields; }
std::span<const MapField> MapDocumentFields() { return kDocumentFields; }

const std::string& MapFieldTitle(MapField field, const StringTable& texts) {
  // The enum value is used as an unchecked index, so a field added to MapField needs its title at
  // the same place in kFieldTitles.
  return texts[kFieldTitles[static_cast<std::size_t>(field)]];
}

const std::string& MapImageName(AccessTable table, const StringTable& texts) {
  return texts[kImageNameSlots[table == AccessTable::Read ? 0 : 1]];
}

std::string MapImageCaption(AccessTable table, int usedBytes, const StringTable& texts) {
  return texts.Fill(Msg::MapImageCaption,
                    {MapImageName(table, texts), std::to_string(usedBytes), std::to_string(kImageBytes)});
}

std::string MapExportFileName(const std::string& configuration, const StringTable& texts) {
  std::string name = texts.Fill(Msg::MapExportFileName, {configuration});
  // Runs after the filling, so that characters from the configuration's name are covered too:
  // "A/B" becomes "A_B". The cast keeps the bytes of UTF-8 letters, negative where char is signed,
  // from counting as control characters.
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || kNotInFileNames.find(c) != std::string_view::npos) c = '_';
  }
  return name;
}

std::string MapFieldText(const MapEntry& entry, MapField field, const StringTable& texts) {
  // The placed flag is not looked at here, so the register and byte texts mean something only for
  // an entry the map has placed. Without a default case, a compiler can warn of a field left out.
  switch (field) {
    case MapField::Table:
      return MapImageName(entry.table, texts);
    case MapField::Row:
      return std::to_string(entry.row);
    case MapField::Registers:
      return Range(entry.firstRegister, entry.lastRegister);
    case MapField::Bytes:
      // EndByte is one past the value, while the text names the last byte: position 10 with 4
      // bytes gives "10-13", with 1 byte "10".
      return Range(entry.position, entry.EndByte() - 1);
    case MapField::StartBit:
      return std::to_string(entry.startBit);
    case MapField::Size:
      return std::to_string(entry.numByte);
    case MapField::Address:
      return entry.address;
    case MapField::ObjectType:
      return entry.objectType;
    case MapField::Instance:
      return entry.instance;
    case MapField::Object:
      return entry.objectType + " " + entry.instance;
    case MapField::Property:
      return entry.property;
    case MapField::DataType:
      return entry.dataType;
    case MapField::Mnemonic:
      return entry.mnemonic;
    case MapField::Flags:
      return entry.flags;
  }
  return {};
}

std::string FindingsText(std::span<const MapFinding> findings, std::size_t shown, const StringTable& texts) {
  std::string text;
  // With 5 findings and shown at 3, this gives three messages, and the line added below tells of
  // the other 2.
  for (std::size_t i = 0; i < findings.size() && i < shown; ++i) {
    if (!text.empty()) text += '\n';
    text += findings[i].message;
  }
  if (findings.size() > shown)
    text += '\n' + texts.Fill(Msg::MapMoreFindings, {std::to_string(findings.size() - shown)});
  return text;
}

std::string ClashesText(const std::vector<int>& rows, const StringTable& texts) {
  if (rows.empty()) return {};
  std::string list;
  for (int row : rows) list += (list.empty() ? "" : ", ") + std::to_string(row);
  // A single row has its own message, as the wording for one and for several can differ by
  // language.
  return texts.Fill(rows.size() == 1 ? Msg::MapSpanClashesOne : Msg::MapSpanClashes, {list});
}

}  // namespace rudoridavu
