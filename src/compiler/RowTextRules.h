#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/TextTrim.h"

namespace rudoridavu {

// Trimmed, with a..z upper-cased.
std::string TrimmedUpper(std::string_view text);

// The bit of Link_Flags that names the bank type; 0 for a type outside 0..2.
std::uint8_t LinkTypeBit(std::int32_t bankType);

// Slave_Address as a 32-bit value stored little-endian in the first 4 bytes.
// Type 0: the dotted address as DottedIpValue reads it; type 1: the MS/TP
// station, fall-back 1, low 8 bits; other types 0.
std::uint32_t SlaveAddressValue(std::string_view text, std::int32_t bankType);

struct Destination {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 8> address{};
};

// Destination_Length and Destination_Address: a length 1, 2 or other (an
// IPv4 endpoint), or the list form "Mn" with up to 8 comma-separated bytes.
// Malformed parts give their fall-backs or leave address bytes 0.
Destination DestinationOf(std::string_view lengthText, std::string_view addressText);

// The factor typed with either separator, blanks around it trimmed;
// 1.0 when the text is not a number.
float MultiplicationFactorOf(std::string_view text);

}  // namespace rudoridavu
