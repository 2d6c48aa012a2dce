#include "compiler/DeviceName.h"

#include <string>

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

// The name as 16-bit codes, a character beyond U+FFFF taking two. A byte that
// is not part of valid UTF-8 stands for the character of the same number.
std::u16string SixteenBitCodes(std::string_view utf8) {
  std::u16string codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    Utf8Sequence sequence = DecodeUtf8Sequence(utf8.substr(i));
    if (sequence.length == 0) sequence = {static_cast<unsigned char>(utf8[i]), 1};
    const char32_t codePoint = sequence.codePoint;
    if (codePoint >= 0x10000) {
      codes += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      codes += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
      codes += static_cast<char16_t>(codePoint);
    }
    i += sequence.length;
  }
  return codes;
}

}  // namespace

std::array<std::uint8_t, kDeviceNameFieldSize> DeviceNameBytes(std::string_view name) {
  std::array<std::uint8_t, kDeviceNameFieldSize> field{};
  std::u16string codes = SixteenBitCodes(name);
  for (std::size_t i = 0; i < codes.size() && i < kLongestDeviceName; ++i) {
    field[i] = static_cast<std::uint8_t>(codes[i] & 0xFF);
  }
  return field;
}

}  // namespace rudoridavu
