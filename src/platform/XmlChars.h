#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace rudoridavu {

// XML 1.0 carries tab, line feed, carriage return and the characters from
// U+0020 on, except surrogates, U+FFFE and U+FFFF.
bool IsXmlChar(char32_t codePoint);

// The text as XML can carry it: other control characters are left out, and
// bytes that are not UTF-8 (and U+FFFE, U+FFFF) become U+FFFD. Text XML
// carries comes back unchanged.
std::string XmlCarriedText(std::string_view text);

// True when XML carries every text, comment, processing instruction and
// attribute value below root as it stands.
bool CarriesEveryValue(pugi::xml_node root);

// Gives every such value below root its XmlCarriedText, so that a file written
// from the tree reads back.
void CarryEveryValue(pugi::xml_node root);

}  // namespace rudoridavu
