#include "platform/XmlEncodings.h"

#include <algorithm>
#include <cctype>

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

enum class ByteTable { Windows1252, Latin1 };

struct EncodingName {
  const char* name;
  ByteTable table;
};

// Names the parser does not know by itself (it knows ISO-8859-1 and US-ASCII).
constexpr EncodingName kEncodingNames[] = {
    {"windows-1252", ByteTable::Windows1252},
    {"cp1252", ByteTable::Windows1252},
    {"latin1", ByteTable::Latin1},
    {"l1", ByteTable::Latin1},
    {"iso8859-1", ByteTable::Latin1},
    {"iso_8859-1", ByteTable::Latin1},
    {"iso_8859-1:1987", ByteTable::Latin1},
    {"iso-ir-100", ByteTable::Latin1},
    {"cp819", ByteTable::Latin1},
    {"ibm819", ByteTable::Latin1},
    {"csisolatin1", ByteTable::Latin1},
};

constexpr unsigned char kNeverUtf8 = 0xFF;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

XmlSignature DetectXmlSignature(std::string_view bytes) {
  using namespace std::string_view_literals;
  struct Signature {
    std::string_view start;
    XmlSignature signature;
  };
  // UTF-32 first: its little-endian mark begins with the UTF-16 one.
  static constexpr Signature kSignatures[] = {
      {"\x00\x00\xFE\xFF"sv, {FixedEncoding::Utf32BigEndian, 4}},
      {"\xFF\xFE\x00\x00"sv, {FixedEncoding::Utf32LittleEndian, 4}},
      {"\x00\x00\x00<"sv, {FixedEncoding::Utf32BigEndian, 0}},
      {"<\x00\x00\x00"sv, {FixedEncoding::Utf32LittleEndian, 0}},
      {kUtf16BigEndianMark, {FixedEncoding::Utf16BigEndian, kUtf16BigEndianMark.size()}},
      {kUtf16LittleEndianMark, {FixedEncoding::Utf16LittleEndian, kUtf16LittleEndianMark.size()}},
      {"\x00<"sv, {FixedEncoding::Utf16BigEndian, 0}},
      {"<\x00"sv, {FixedEncoding::Utf16LittleEndian, 0}},
      {kUtf8ByteOrderMark, {FixedEncoding::Utf8, kUtf8ByteOrderMark.size()}},
  };
  for (const Signature& candidate : kSignatures) {
    if (StartsWith(bytes, candidate.start)) return candidate.signature;
  }
  return {};
}

std::string Utf32AsUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 4);
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    char32_t cp = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
      cp = (cp << 8) | byte;
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(static_cast<char>(kNeverUtf8));
    } else {
      AppendUtf8(out, cp);
    }
  }
  if (i < bytes.size()) out.push_back(static_cast<char>(kNeverUtf8));
  return out;
}

std::array<int, 256> SingleByteCodePoints(std::string_view encodingName) {
  const auto known = std::find_if(std::begin(kEncodingNames), std::end(kEncodingNames),
                                  [&](const EncodingName& entry) { return SameName(entry.name, encodingName); });
  std::array<int, 256> codePoints{};
  for (std::size_t byte = 0; byte < codePoints.size(); ++byte) {
    const int asItStands = static_cast<int>(byte);
    if (byte < 0x80) {
      codePoints[byte] = asItStands;
    } else if (known == std::end(kEncodingNames)) {
      codePoints[byte] = -1;
    } else if (known->table == ByteTable::Windows1252) {
      codePoints[byte] = static_cast<int>(Windows1252CodePoint(static_cast<unsigned char>(byte)));
    } else {
      codePoints[byte] = asItStands;
    }
  }
  return codePoints;
}

}  // namespace rudoridavu
