#pragma once

#include <pugixml.hpp>

#include <string>

namespace rudoridavu {

// The parse of every project and settings file: declarations, processing
// instructions and comments are nodes (a rule that takes "the first node" sees
// them), and a text of blanks only is kept as it stands.
inline constexpr unsigned kXmlParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi |
                                             pugi::parse_comments | pugi::parse_doctype |
                                             pugi::parse_ws_pcdata_single;

enum class XmlLoadState { Loaded, Missing, Failed };

struct XmlLoad {
  XmlLoadState state = XmlLoadState::Missing;
  std::string error;  // path, line and column, and the parser's description
};

// Loads the file at path into doc. Missing only when nothing has that name;
// Failed when it cannot be read (a folder, a link to nothing, no permission) or
// is not well-formed XML, with the reason in error.
XmlLoad LoadXmlFile(const std::string& path, pugi::xml_document& doc);

// As LoadXmlFile, for bytes already read; name stands for the file in errors.
XmlLoad LoadXmlBytes(const std::string& bytes, const std::string& name, pugi::xml_document& doc);

// The document's first node, which the readers take as the root whatever it is.
inline pugi::xml_node FirstNode(const pugi::xml_document& doc) { return doc.first_child(); }

// All character data directly inside an element, joined.
std::string ElementText(pugi::xml_node element);

// The document as UTF-8 text, indented, without an XML declaration.
std::string XmlText(const pugi::xml_document& doc);

// The document as UTF-8 text with no indentation at all.
std::string XmlTextRaw(const pugi::xml_document& doc);

}  // namespace rudoridavu
