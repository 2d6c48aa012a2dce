#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/IpText.h"

namespace rudoridavu {
namespace {

// Blanks show as "_" in the case names the failures print.
std::string Shown(const char* text) {
  std::string shown = text;
  for (char& c : shown) {
    if (c == ' ') c = '_';
  }
  return '[' + shown + ']';
}

struct OctetCase {
  const char* text;
  std::optional<std::uint8_t> octet;
};

class IpOctetText : public testing::TestWithParam<OctetCase> {};

TEST_P(IpOctetText, IsAWholeIntegerFromZeroTo255) {
  EXPECT_EQ(ReadOctet(GetParam().text), GetParam().octet) << Shown(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Octets, IpOctetText,
                         testing::Values(OctetCase{"0", 0}, OctetCase{"255", 255}, OctetCase{"+7", 7},
                                         OctetCase{"007", 7}, OctetCase{"-0", 0}, OctetCase{"256", std::nullopt},
                                         OctetCase{"-1", std::nullopt}, OctetCase{"", std::nullopt},
                                         OctetCase{" 1", std::nullopt}, OctetCase{"1 ", std::nullopt},
                                         OctetCase{"0x1", std::nullopt}));

struct PlainCase {
  const char* text;
  bool valid;
};

class PlainDottedIpText : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainDottedIpText, ReadsFourDecimalOctetsAndNothingElse) {
  IpBytes octets{};
  EXPECT_EQ(ReadPlainDottedIp(GetParam().text, octets), GetParam().valid) << Shown(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PlainDottedIpText,
                         testing::Values(PlainCase{"127.0.0.1", true}, PlainCase{"192.168.002.205", true},
                                         PlainCase{"255.255.255.255", true}, PlainCase{"256.0.0.1", false},
                                         PlainCase{"1.2.3", false}, PlainCase{"1.2.3.4.", false},
                                         PlainCase{" 1.2.3.4", false}, PlainCase{"1.2.3.4 ", false},
                                         PlainCase{"+1.2.3.4", false}, PlainCase{"1..3.4", false},
                                         PlainCase{"0001.2.3.4", false}, PlainCase{"localhost", false},
                                         PlainCase{"", false}, PlainCase{"1.2.3.4.5", false}));

TEST(PlainDottedIpText, GivesTheOctetsInOrder) {
  IpBytes octets{};
  ASSERT_TRUE(ReadPlainDottedIp("192.168.2.205", octets));
  EXPECT_EQ(octets, (IpBytes{192, 168, 2, 205}));
}

struct AddressCase {
  const char* text;
  IpBytes bytes;
  bool valid;
};

class IpAddressAsTyped : public testing::TestWithParam<AddressCase> {};

TEST_P(IpAddressAsTyped, ReadsEveryOctetAndReportsAnyBadOne) {
  IpBytes bytes{9, 9, 9, 9};
  EXPECT_EQ(ReadIpAddressAsTyped(GetParam().text, bytes), GetParam().valid) << Shown(GetParam().text);
  EXPECT_EQ(bytes, GetParam().bytes) << Shown(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, IpAddressAsTyped,
    testing::Values(AddressCase{"192.168.0.15", {192, 168, 0, 15}, true},
                    AddressCase{"192.168.0", {192, 168, 0, 0}, false}, AddressCase{"1.2.3.4.5", {1, 2, 3, 0}, false},
                    AddressCase{"", {9, 9, 9, 9}, false}, AddressCase{"256.1.1.1", {0, 1, 1, 1}, false},
                    AddressCase{" 1.2.3.4", {0, 2, 3, 4}, false}, AddressCase{"10", {0, 0, 0, 10}, false},
                    AddressCase{"+1.02.3.4", {1, 2, 3, 4}, true}, AddressCase{"0.0.0.0", {0, 0, 0, 0}, true},
                    AddressCase{"255.255.255.255", {255, 255, 255, 255}, true}));

struct TrimmedCase {
  const char* text;
  bool valid;
  IpOctetTexts parts;  // as cut, whenever the text has three dots
};

void PrintTo(const TrimmedCase& c, std::ostream* out) { *out << Shown(c.text); }

class DottedIpTrimmed : public testing::TestWithParam<TrimmedCase> {};

TEST_P(DottedIpTrimmed, CutsAtThreeDotsAndChecksTheFourOctets) {
  const TrimmedCase& c = GetParam();
  IpOctetTexts parts{};
  EXPECT_EQ(ReadDottedIpTrimmed(c.text, parts), c.valid);
  EXPECT_EQ(parts, c.parts);
}

INSTANTIATE_TEST_SUITE_P(Texts, DottedIpTrimmed,
                         testing::Values(TrimmedCase{"192.168.2.205", true, {"192", "168", "2", "205"}},
                                         TrimmedCase{"  192 . 168 .2. 205 ", true, {"192", "168", "2", "205"}},
                                         TrimmedCase{"0.0.0.0", true, {"0", "0", "0", "0"}},
                                         TrimmedCase{"255.255.255.255", true, {"255", "255", "255", "255"}},
                                         TrimmedCase{"+1.02.3.4", true, {"+1", "02", "3", "4"}},
                                         TrimmedCase{"\t1.2.3.4\r\n", true, {"1", "2", "3", "4"}},
                                         TrimmedCase{"192.168.2", false, {}},
                                         TrimmedCase{"10.0.0.300", false, {"10", "0", "0", "300"}},
                                         TrimmedCase{"1.2.3.4.5", false, {"1", "2", "3", "4.5"}},
                                         TrimmedCase{"192.168.2.205.", false, {"192", "168", "2", "205."}},
                                         TrimmedCase{"192..2.205", false, {"192", "", "2", "205"}},
                                         TrimmedCase{"-1.0.0.0", false, {"-1", "0", "0", "0"}},
                                         TrimmedCase{"a.b.c.d", false, {"a", "b", "c", "d"}},
                                         TrimmedCase{"1 2.3.4.5", false, {"1 2", "3", "4", "5"}},
                                         TrimmedCase{"", false, {}}, TrimmedCase{"   ", false, {}},
                                         TrimmedCase{"192,168,2,205", false, {}}));

struct EndpointCase {
  const char* text;
  bool valid;
  IpBytes bytes;
  std::uint16_t port;
};

class IpEndpointText : public testing::TestWithParam<EndpointCase> {};

TEST_P(IpEndpointText, IsValidOnlyAsAWholeAndZeroOtherwise) {
  IpBytes bytes{9, 9, 9, 9};
  std::uint16_t port = 9;
  EXPECT_EQ(ReadIpEndpoint(GetParam().text, bytes, port), GetParam().valid) << Shown(GetParam().text);
  EXPECT_EQ(bytes, GetParam().bytes);
  EXPECT_EQ(port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(Endpoints, IpEndpointText,
                         testing::Values(EndpointCase{"192.168.0.15:47808", true, {192, 168, 0, 15}, 47808},
                                         EndpointCase{" 192 . 168 . 0 . 15 : 47808 ", true, {192, 168, 0, 15}, 47808},
                                         EndpointCase{"192.168.0.15", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"192.168.0.15:70000", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"192.168.0.15:", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"192.168.300.15:1", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"1.2.3:4", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"1.2.3.4.5:6", false, {0, 0, 0, 0}, 0},
                                         EndpointCase{"1.2.3.4:0", true, {1, 2, 3, 4}, 0},
                                         EndpointCase{"1.2.3.4:65535", true, {1, 2, 3, 4}, 65535}));

struct ValueCase {
  const char* text;
  std::uint32_t value;
};

class DottedIpValueText : public testing::TestWithParam<ValueCase> {};

TEST_P(DottedIpValueText, PutsTheFirstOctetHighest) {
  EXPECT_EQ(DottedIpValue(GetParam().text), GetParam().value) << Shown(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, DottedIpValueText,
                         testing::Values(ValueCase{"192.168.0.5", 0xC0A80005u},
                                         ValueCase{" 192 . 168 . 0 . 5 ", 0xC0A80005u}, ValueCase{"192.168.0", 0u},
                                         ValueCase{"", 0u}, ValueCase{"192.x.0.5", 0xC0000005u},
                                         ValueCase{"192.168.0.5.7", 0xC0A80000u}, ValueCase{"300.0.0.1", 0x2C000001u},
                                         ValueCase{"0.0.1.256", 0x00000200u}, ValueCase{"+1.2.3.4", 0x01020304u}));

}  // namespace
}  // namespace rudoridavu
