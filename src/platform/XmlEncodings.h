#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rudoridavu {

enum class FixedEncoding { None, Utf8, Utf16BigEndian, Utf16LittleEndian, Utf32BigEndian, Utf32LittleEndian };

// What the first bytes of an XML file fix about its encoding, whatever its
// declaration says: a byte-order mark, or "<" in UTF-16 or UTF-32.
struct XmlSignature {
  FixedEncoding encoding = FixedEncoding::None;
  std::size_t markLength = 0;  // the byte-order mark's bytes, 0 without one
};

XmlSignature DetectXmlSignature(std::string_view bytes);

// UTF-32 bytes as UTF-8, code point by code point. A unit that is no code
// point, and a cut unit at the end, become the byte 0xFF, which no UTF-8
// reader takes, so that the reader stops at that character.
std::string Utf32AsUtf8(std::string_view bytes, bool bigEndian);

// For an encoding declared by name that the XML parser does not know itself:
// the code point each byte stands for, or -1 for a byte it cannot stand for.
// Windows-1252 and the other names of Latin-1 are read as such; for any
// other name only ASCII is read, the same in every such encoding.
std::array<int, 256> SingleByteCodePoints(std::string_view encodingName);

}  // namespace rudoridavu
