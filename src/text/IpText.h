#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rudoridavu {

// The IPv4 readers. Each rule that takes a dotted address uses one of these on
// purpose, so they differ where their rules differ; every part's number is
// read by ReadOctet (DottedIpValue alone lets a number past 255 through).
//
//   reader                blanks around parts  sign, "007"   text after the 4th part  refused text gives
//   ReadPlainDottedIp     refused              refused, ok   refused                  false
//   ReadIpAddressAsTyped  refused              ok, ok        spoils the 4th part      false, good parts kept
//   ReadDottedIpTrimmed   dropped              ok, ok        spoils the 4th part      false, parts kept
//   ReadIpEndpoint        dropped              ok, ok        ":port" 0..65535 needed  false, all 0
//   DottedIpValue         dropped              ok, ok        spoils the 4th part      a bad part counts 0
//
// "Spoils the 4th part": the first three parts end at the first three dots and
// the fourth is all that remains, so "1.2.3.4.5" has the fourth part "4.5".

using IpBytes = std::array<std::uint8_t, 4>;

// One part of a dotted address: a whole ReadInteger text in 0..255.
std::optional<std::uint8_t> ReadOctet(std::string_view part);

// Exactly four parts of one to three decimal digits, each 0..255, joined by
// single dots, nothing else: the form a socket address is made from. False
// when the text is not such an address; octets are then unspecified.
bool ReadPlainDottedIp(std::string_view text, IpBytes& octets);

// Reads a dotted address part by part, without dropping blanks. True when the
// text is a valid address; false when it is empty or any part is not 0..255.
// Good parts are stored even then, a bad part stores 0; an empty text stores
// nothing. With fewer than three dots the missing parts are empty and the
// text stays whole for the fourth ("10" reads as 0.0.0.10, refused).
bool ReadIpAddressAsTyped(std::string_view text, IpBytes& bytes);

// The four part texts of a dotted address as typed, each without its blanks.
using IpOctetTexts = std::array<std::string_view, 4>;

// Cuts text at its first three dots, each part and the remaining fourth
// without blanks; nullopt when the text has fewer than three dots.
std::optional<IpOctetTexts> CutDottedIp(std::string_view text);

// CutDottedIp, true only when all four parts read as octets. parts is filled
// whenever the text has three dots.
bool ReadDottedIpTrimmed(std::string_view text, IpOctetTexts& parts);

// Reads "a.b.c.d:port", blanks around every part allowed. True when the text
// is a valid endpoint; all outputs are 0 otherwise.
bool ReadIpEndpoint(std::string_view text, IpBytes& bytes, std::uint16_t& port);

// The dotted address a.b.c.d as the number a*2^24 + b*2^16 + c*2^8 + d, each
// part taken as a whole integer and 0 when it is none. A number past 255 is
// not refused: it carries into the part before, modulo 2^32. 0 when the text
// has fewer than three dots.
std::uint32_t DottedIpValue(std::string_view text);

}  // namespace rudoridavu
