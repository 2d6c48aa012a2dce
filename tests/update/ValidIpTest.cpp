#include <gtest/gtest.h>

#include "update/ValidIp.h"

namespace rudoridavu {
namespace {

struct IpCase {
  const char* text;
  bool valid;
  IpParts parts;  // when valid
};

const IpCase kCases[] = {
    {"192.168.2.205", true, {"192", "168", "2", "205"}},
    {"  192 . 168 .2. 205 ", true, {"192", "168", "2", "205"}},
    {"0.0.0.0", true, {"0", "0", "0", "0"}},
    {"255.255.255.255", true, {"255", "255", "255", "255"}},
    {"+1.02.3.4", true, {"+1", "02", "3", "4"}},
    {"192.168.2", false, {}},
    {"10.0.0.300", false, {}},
    {"1.2.3.4.5", false, {}},
    {"192.168.2.205.", false, {}},
    {"192..2.205", false, {}},
    {"-1.0.0.0", false, {}},
    {"a.b.c.d", false, {}},
    {"1 2.3.4.5", false, {}},
    {"", false, {}},
    {"   ", false, {}},
    {"192,168,2,205", false, {}},
};

void PrintTo(const IpCase& c, std::ostream* out) {
  std::string shown = c.text;
  for (char& ch : shown) {
    if (ch == ' ') ch = '_';
  }
  *out << '[' << shown << ']';
}

class ValidIpCases : public testing::TestWithParam<IpCase> {};

TEST_P(ValidIpCases, SplitsAndChecksTheFourParts) {
  const IpCase& c = GetParam();
  IpParts parts;
  EXPECT_EQ(Valid_IP(c.text, parts), c.valid) << c.text;
  if (c.valid) {
    EXPECT_EQ(parts.ip1, c.parts.ip1);
    EXPECT_EQ(parts.ip2, c.parts.ip2);
    EXPECT_EQ(parts.ip3, c.parts.ip3);
    EXPECT_EQ(parts.ip4, c.parts.ip4);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ValidIpCases, testing::ValuesIn(kCases));

TEST(ValidIp, TheLastPartKeepsFurtherDots) {
  IpParts parts;
  EXPECT_FALSE(Valid_IP("1.2.3.4.5", parts));
  EXPECT_EQ(parts.ip4, "4.5");
}

TEST(ValidIp, JoinKeepsThePartsAsTyped) { EXPECT_EQ(JoinIpParts({" 10", "0 ", "", "x"}), " 10.0 ..x"); }

}  // namespace
}  // namespace rudoridavu
