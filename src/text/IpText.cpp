#include "text/IpText.h"

#include <optional>

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

std::optional<std::uint8_t> ReadOctet(std::string_view text) {
  auto value = ReadInteger(text);
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

}  // namespace

bool ParseIpAddress(std::string_view text, IpBytes& bytes) {
  if (text.empty()) return true;
  bool error = false;
  std::string_view rest = text;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    // The first three parts end at a "."; with none left the part is empty
    // and the rest stays whole for the next part. The fourth is all that remains.
    std::string_view part = rest;
    if (k < 3) part = CutAt(rest, '.').value_or(std::string_view{});
    std::optional<std::uint8_t> octet = ReadOctet(part);
    bytes[k] = octet.value_or(0);
    error = error || !octet;
  }
  return error;
}

bool ParseIpEndpoint(std::string_view text, IpBytes& bytes, std::uint16_t& port) {
  bytes = {0, 0, 0, 0};
  port = 0;
  IpBytes read{};
  std::string_view rest = TrimBlanks(text);
  for (std::size_t k = 0; k < read.size(); ++k) {
    std::optional<std::string_view> part = CutAt(rest, k < 3 ? '.' : ':');
    if (!part) return false;
    std::optional<std::uint8_t> octet = ReadOctet(TrimBlanks(*part));
    if (!octet) return false;
    read[k] = *octet;
    rest = TrimBlanks(rest);
  }
  std::optional<std::int32_t> number = ReadInteger(rest);
  if (!number || *number < 0 || *number > 65535) return false;
  bytes = read;
  port = static_cast<std::uint16_t>(*number);
  return true;
}

}  // namespace rudoridavu
