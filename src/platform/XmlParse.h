#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rudoridavu {

// Where and why bytes are not well-formed XML.
struct XmlFault {
  unsigned long line = 0;
  unsigned long column = 0;  // from 1, in characters
  std::string description;
};

// Reads bytes with a strict XML parser (expat) into doc. The tree is the one
// pugixml's own parse would give: the XML declaration, the doctype, processing
// instructions and comments are nodes, CDATA sections are nodes of their own,
// and a text of blanks only is kept when it is all an element holds. Entities
// declared in the document are expanded; an entity it does not declare, and any
// external one, is a fault: no other file is ever read. On a fault doc is empty.
std::optional<XmlFault> ParseXml(std::string_view bytes, pugi::xml_document& doc);

}  // namespace rudoridavu
