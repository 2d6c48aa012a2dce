#include "text/IpText.h"

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::size_t kMostOctetDigits = 3;

bool IsOneToThreeDigits(std::string_view part) {
  if (part.empty() || part.size() > kMostOctetDigits) return false;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The first three parts end at a "."; the fourth is all that remains.
std::optional<IpOctetTexts> CutAtThreeDots(std::string_view text) {
  IpOctetTexts parts;
  for (std::size_t k = 0; k < 3; ++k) {
    std::optional<std::string_view> part = CutAt(text, '.');
    if (!part) return std::nullopt;
    parts[k] = *part;
  }
  parts[3] = text;
  return parts;
}

}  // namespace

std::optional<std::uint8_t> ReadOctet(std::string_view part) {
  std::optional<std::int32_t> value = ReadInteger(part);
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

bool ReadPlainDottedIp(std::string_view text, IpBytes& octets) {
  std::optional<IpOctetTexts> parts = CutAtThreeDots(text);
  if (!parts) return false;
  for (std::size_t k = 0; k < octets.size(); ++k) {
    std::optional<std::uint8_t> octet = IsOneToThreeDigits((*parts)[k]) ? ReadOctet((*parts)[k]) : std::nullopt;
    if (!octet) return false;
    octets[k] = *octet;
  }
  return true;
}

bool ReadIpAddressAsTyped(std::string_view text, IpBytes& bytes) {
  if (text.empty()) return false;
  bool valid = true;
  std::string_view rest = text;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    // A missing "." leaves this part empty and the rest whole for the next one.
    std::string_view part = rest;
    if (k < 3) part = CutAt(rest, '.').value_or(std::string_view{});
    std::optional<std::uint8_t> octet = ReadOctet(part);
    bytes[k] = octet.value_or(0);
    valid = valid && octet;
  }
  return valid;
}

std::optional<IpOctetTexts> CutDottedIp(std::string_view text) {
  std::optional<IpOctetTexts> parts = CutAtThreeDots(TrimBlanks(text));
  if (parts) {
    for (std::string_view& part : *parts) part = TrimBlanks(part);
  }
  return parts;
}

bool ReadDottedIpTrimmed(std::string_view text, IpOctetTexts& parts) {
  std::optional<IpOctetTexts> cut = CutDottedIp(text);
  if (!cut) return false;
  parts = *cut;
  for (std::string_view part : parts) {
    if (!ReadOctet(part)) return false;
  }
  return true;
}

bool ReadIpEndpoint(std::string_view text, IpBytes& bytes, std::uint16_t& port) {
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

std::uint32_t DottedIpValue(std::string_view text) {
  std::optional<IpOctetTexts> parts = CutDottedIp(text);
  if (!parts) return 0;
  std::uint32_t value = 0;
  for (std::string_view part : *parts) value = (value << 8) + static_cast<std::uint32_t>(IntegerOr(part, 0));
  return value;
}

}  // namespace rudoridavu
