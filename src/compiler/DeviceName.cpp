#include "compiler/DeviceName.h"

#include <string>

namespace rudoridavu {
namespace {

constexpr std::size_t kMaxNameCharacters = kDeviceNameFieldSize - 1;

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point of a whole, shortest-form sequence; none for anything else.
bool DecodeSequence(std::string_view bytes, char32_t& codePoint) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const std::size_t length = bytes.size();
  codePoint = static_cast<unsigned char>(bytes[0]) & (length == 1 ? 0x7F : 0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF && !surrogate;
}

// The name as 16-bit codes, a character beyond U+FFFF taking two. A byte that
// is not part of valid UTF-8 stands for the character of the same number.
std::u16string SixteenBitCodes(std::string_view utf8) {
  std::u16string codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[i]));
    char32_t codePoint = 0;
    if (length == 0 || i + length > utf8.size() || !DecodeSequence(utf8.substr(i, length), codePoint)) {
      codePoint = static_cast<unsigned char>(utf8[i]);
      length = 1;
    }
    if (codePoint >= 0x10000) {
      codes += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      codes += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
      codes += static_cast<char16_t>(codePoint);
    }
    i += length;
  }
  return codes;
}

}  // namespace

std::array<std::uint8_t, kDeviceNameFieldSize> DeviceNameBytes(std::string_view name) {
  std::array<std::uint8_t, kDeviceNameFieldSize> field{};
  std::u16string codes = SixteenBitCodes(name);
  for (std::size_t i = 0; i < codes.size() && i < kMaxNameCharacters; ++i) {
    field[i] = static_cast<std::uint8_t>(codes[i] & 0xFF);
  }
  return field;
}

}  // namespace rudoridavu
