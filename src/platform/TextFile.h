#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu {

// The byte-order marks a text file may open with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

enum class TextEncoding { Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf8, Windows1252 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes the bytes of a text file to UTF-8: a byte-order mark selects UTF-8
// or UTF-16; without one the bytes are UTF-8 when they are valid UTF-8, else
// Windows-1252. Never fails: broken UTF-16 becomes U+FFFD.
DecodedText DecodeText(std::string_view bytes);

// The UTF-8 text the bytes hold as they stand, as DecodeText would give it:
// all of them, or those after a UTF-8 byte-order mark. nullopt when they must
// be decoded (another mark, or not UTF-8). A large file that is UTF-8 already
// is then never held twice.
std::optional<std::string_view> Utf8AsItStands(std::string_view bytes);

// Splits at CR LF, LF or a lone CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view bytes);

// One UTF-8 sequence at the start of bytes: its code point and length. Length 0
// when the bytes there are no UTF-8 (a stray byte, a cut sequence, an overlong
// form, a surrogate, a code point past U+10FFFF) or when bytes is empty.
struct Utf8Sequence {
  char32_t codePoint = 0;
  std::size_t length = 0;
};
Utf8Sequence DecodeUtf8Sequence(std::string_view bytes);

// The code point of one Windows-1252 byte; the five unassigned bytes keep their C1 code point.
char32_t Windows1252CodePoint(unsigned char byte);

}  // namespace rudoridavu
