#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/Bank1Image.h"
#include "compiler/CommunicationBlock.h"

namespace rudoridavu::test {

using Bank1Bytes = std::array<std::uint8_t, kBank1Size>;

// Both bank 1 images of one compile of the ParGen.xml at path, without table rows.
struct Bank1Images {
  CommunicationRead read;
  Bank1Bytes standard{};
  Bank1Bytes esp32{};
};

inline Bank1Images CompileBank1(const std::string& parGenPath) {
  BankParameters standard;
  BankParameters esp32;
  ResetStandardParameters(standard);
  ResetEsp32Parameters(esp32);
  Bank1Images images;
  images.read = ApplyCommunicationParameters(parGenPath, standard, esp32);
  BuildStandardBank1(standard, images.standard);
  BuildEsp32Bank1(esp32, images.esp32);
  return images;
}

inline std::vector<std::uint8_t> BytesAt(const Bank1Bytes& image, std::size_t offset, std::size_t count) {
  return {image.begin() + offset, image.begin() + offset + count};
}

inline std::uint32_t U32At(const Bank1Bytes& image, std::size_t offset) {
  return image[offset] | (image[offset + 1] << 8) | (image[offset + 2] << 16) |
         (std::uint32_t{image[offset + 3]} << 24);
}

inline std::uint32_t U16At(const Bank1Bytes& image, std::size_t offset) {
  return image[offset] | (image[offset + 1] << 8);
}

// The bytes of a text, padded with zeros to the 16-byte name field.
inline std::vector<std::uint8_t> NameField(const std::string& text) {
  std::vector<std::uint8_t> field(text.begin(), text.end());
  field.resize(16, 0);
  return field;
}

}  // namespace rudoridavu::test
