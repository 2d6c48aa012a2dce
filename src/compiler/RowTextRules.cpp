/*
 * Turns the text cells of an access row into the bits, addresses and factors stored in its record.
 * Each function works from its arguments alone, and a number that does not parse becomes a
 * fall-back constant. DestinationOf first looks at the length text, which decides how the address
 * text is read.
 */
#include "compiler/RowTextRules.h"

#include <algorithm>
#include <optional>

#include "text/IntegerText.h"
#include "text/IpText.h"
#include "text/RealText.h"

namespace rudoridavu {
namespace {

struct TypeBit {
  std::int32_t bankType;
  std::uint8_t bit;
};

constexpr TypeBit kLinkTypeBits[] = {{0, 0x02}, {1, 0x04}, {2, 0x08}};

constexpr std::int32_t kIpType = 0;
constexpr std::int32_t kMstpType = 1;
constexpr std::int32_t kMstpStationFallback = 1;

constexpr std::int32_t kOneByteAddressFallback = 0;
constexpr std::int32_t kTwoByteAddressFallback = 1;
constexpr std::int32_t kLengthFallback = 1;
constexpr std::int32_t kInvalidListItem = -1;

void ReadByteList(std::string_view text, std::array<std::uint8_t, 8>& bytes) {
  if (text.empty()) return;
  // A "," at the very end opens no item; the empty piece after it would store nothing anyway.
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    // CutAt takes the next piece off text; without a further comma the rest of text is the last
    // item.
    std::optional<std::string_view> item = CutAt(text, ',');
    std::int32_t value = IntegerOr(TrimBlanks(item.value_or(text)), kInvalidListItem);
    // A rejected item still uses up its position: "1,300,3" gives 1, 0, 3.
    if (value >= 0 && value <= 255) bytes[k] = static_cast<std::uint8_t>(value);
    if (!item) return;
  }
}

}  // namespace

std::string TrimmedUpper(std::string_view text) { return AsciiUpper(TrimBlanks(text)); }

std::uint8_t LinkTypeBit(std::int32_t bankType) {
  for (const TypeBit& entry : kLinkTypeBits) {
    if (entry.bankType == bankType) return entry.bit;
  }
  return 0;
}

std::uint32_t SlaveAddressValue(std::string_view text, std::int32_t bankType) {
  if (bankType == kIpType) return DottedIpValue(text);
  // The mask keeps the low byte, so 257 becomes station 1.
  if (bankType == kMstpType) return static_cast<std::uint32_t>(IntegerOr(text, kMstpStationFallback)) & 0xFF;
  return 0;
}

Destination DestinationOf(std::string_view lengthText, std::string_view addressText) {
  Destination destination;
  const std::string length = TrimmedUpper(lengthText);
  // Upper-casing came first, so "m3" matches too; the digits after the M give length 3.
  const std::size_t m = length.find('M');
  if (m != std::string::npos) {
    destination.length =
        static_cast<std::uint8_t>(IntegerOr(TrimBlanks(std::string_view(length).substr(m + 1)), kLengthFallback));
    ReadByteList(addressText, destination.address);
    return destination;
  }

  destination.length = static_cast<std::uint8_t>(IntegerOr(length, kLengthFallback));
  if (destination.length == 1) {
    destination.address[0] = static_cast<std::uint8_t>(IntegerOr(addressText, kOneByteAddressFallback));
  } else if (destination.length == 2) {
    // High byte first: 1000 is 0x03E8 and is stored as 0x03, 0xE8.
    auto value = static_cast<std::uint32_t>(IntegerOr(addressText, kTwoByteAddressFallback));
    destination.address[0] = static_cast<std::uint8_t>(value >> 8);
    destination.address[1] = static_cast<std::uint8_t>(value);
  } else {
    // The BACnet/IP form: the four octets, then the port high byte first.
    IpBytes ip{};
    std::uint16_t port = 0;
    // Any length other than 1 or 2 lands here; if the endpoint does not parse, the address stays
    // all 0 while the length is kept.
    if (ReadIpEndpoint(addressText, ip, port)) {
      std::copy(ip.begin(), ip.end(), destination.address.begin());
      destination.address[4] = static_cast<std::uint8_t>(port >> 8);
      destination.address[5] = static_cast<std::uint8_t>(port);
    }
  }
  return destination;
}

float MultiplicationFactorOf(std::string_view text) {
  // The parse result is not checked, so this preset is what unreadable text yields.
  float value = 1.0f;
  ParseRealText(TrimBlanks(text), value);
  return value;
}

}  // namespace rudoridavu
