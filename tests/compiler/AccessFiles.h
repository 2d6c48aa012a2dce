/*
 * Builds the input and the expected output of compiler tests as plain values: byte vectors from
 * hex text, and XML text from ordered attribute lists. A test can take one of the two full rows,
 * change it through With and turn it into an element with RowElement; AccessFile puts row elements
 * into a whole document. Nothing here parses the XML or checks it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rudoridavu::test {

using Bytes = std::vector<std::uint8_t>;

// Attributes in the order they are written; nullopt leaves one out.
using Attributes = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Bytes from text such as "14 00 A8 C0".
inline Bytes Hex(const std::string& text) {
  // Reading stops at the first token that is not hex and drops the rest. The cast keeps the low
  // byte, so 1FF would give FF.
  std::istringstream in(text);
  Bytes bytes;
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

// base with each override replacing the attribute of its name, or appended when base lacks it.
inline Attributes With(Attributes base, const Attributes& overrides) {
  // An override of nullopt stays in the list as an entry without a value, which RowElement then
  // leaves out.
  for (const auto& [name, value] : overrides) {
    bool replaced = false;
    for (auto& attribute : base) {
      if (attribute.first == name) {
        attribute.second = value;
        replaced = true;
      }
    }
    if (!replaced) base.emplace_back(name, value);
  }
  return base;
}

// Covers the characters that matter inside a double-quoted attribute value. Each input character
// is looked at once, so the ampersand of an entity just written is not escaped again.
inline std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string RowElement(const Attributes& attributes, const std::string& name = "row") {
  std::string xml = "<" + name;
  for (const auto& [attribute, value] : attributes) {
    // An empty string still writes the attribute, as in Mnemonic="", which keeps an empty
    // attribute distinct from a missing one.
    if (value) xml += " " + attribute + "=\"" + Escaped(*value) + "\"";
  }
  return xml + "/>";
}

// Rows go in as they are, so they must already be XML elements. With empty lists both sections are
// still written, without children.
inline std::string AccessFile(const std::vector<std::string>& readRows, const std::vector<std::string>& writeRows) {
  std::string xml = "<BACnet_Master_Access><BACnet_Read>";
  for (const std::string& row : readRows) xml += row;
  xml += "</BACnet_Read><BACnet_Write>";
  for (const std::string& row : writeRows) xml += row;
  return xml + "</BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.202-->";
}

inline std::string ParGenFile(int bankType) {
  return "<Par_Gen><BACnet_Master_Type>" + std::to_string(bankType) + "</BACnet_Master_Type></Par_Gen>";
}

// A read row with every attribute filled, as the editor writes it.
inline const Attributes kFullReadRow = {
    {"Enable", "Y"},
    {"IP_Address_Slave_ID", "192.168.0.20"},
    {"Object_Type", "Analog Input"},
    {"Instance", "1"},
    {"Property", "Present Value (85)"},
    {"NumByte", "4"},
    {"Enable_Destination", "N"},
    {"Destination_Network", "1"},
    {"Destination_Length", "1"},
    {"Destination_Address", "0"},
    {"PollTime", "1000"},
    {"MaxError", "0"},
    {"Position", "0"},
    {"StartBit", "0"},
    {"Swap", "N"},
    {"FloatToInt", "N"},
    {"MultiplicationFactor", ""},
    {"Mnemonic", ""},
};

// A write row with every attribute filled, as the editor writes it.
inline const Attributes kFullWriteRow = {
    {"Enable", "Y"},
    {"IP_Address_Slave_ID", "192.168.0.21"},
    {"Object_Type", "Analog Value"},
    {"Data_Type", "Real"},
    {"Instance", "5"},
    {"Property", "Present Value (85)"},
    {"Priority", "8"},
    {"NumByte", "4"},
    {"Enable_Destination", "N"},
    {"Destination_Network", "1"},
    {"Destination_Length", "1"},
    {"Destination_Address", "0"},
    {"OnChange", "Y"},
    {"OnCMD", "N"},
    {"OnTimer", "N"},
    {"PollTime", "1000"},
    {"MaxError", "0"},
    {"Position", "10"},
    {"StartBit", "0"},
    {"Swap", "N"},
    {"IntToFloat", "Y"},
    {"MultiplicationFactor", "0.1"},
    {"Mnemonic", ""},
};

}  // namespace rudoridavu::test
