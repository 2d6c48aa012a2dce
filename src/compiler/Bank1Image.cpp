#include "compiler/Bank1Image.h"

#include <algorithm>
#include <numeric>

namespace rudoridavu {
namespace {

// The record is already laid out as the image; only the checksum is added.
std::size_t BuildBank1(const BankParameters& record, std::span<std::uint8_t> out) {
  if (out.size() < kBank1Size) return 0;
  std::copy(record.image.begin(), record.image.end(), out.begin());
  std::uint32_t checksum = BankChecksum(record.image);
  for (std::size_t i = 0; i < 4; ++i) {
    out[kBankChecksumOffset + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
  return kBank1Size;
}

}  // namespace

std::uint32_t BankChecksum(std::span<const std::uint8_t, kBank1Size> image) {
  return std::accumulate(image.begin(), image.begin() + kBankChecksumOffset, std::uint32_t{0});
}

std::size_t BuildStandardBank1(const BankParameters& standard, std::span<std::uint8_t> out) {
  return BuildBank1(standard, out);
}

std::size_t BuildEsp32Bank1(const BankParameters& esp32, std::span<std::uint8_t> out) { return BuildBank1(esp32, out); }

}  // namespace rudoridavu
