#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu {

enum class TextEncoding { Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Utf8, Windows1252 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes the bytes of a text file to UTF-8: a byte-order mark selects UTF-8
// or UTF-16; without one the bytes are UTF-8 when they are valid UTF-8, else
// Windows-1252. Never fails: broken UTF-16 becomes U+FFFD.
DecodedText DecodeText(std::string_view bytes);

// Splits at CR LF, LF or a lone CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a whole file; false with a reason naming the path when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view bytes);

}  // namespace rudoridavu
