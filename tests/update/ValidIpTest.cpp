/*
 * Checks how a typed address is split into four text fields, which are filled even for some
 * refused addresses, and joined again with dots.
 */
#include <gtest/gtest.h>

#include "update/ValidIp.h"

namespace rudoridavu {
namespace {

// The cases of the rule itself are in tests/text/IpTextTest.cpp (ReadDottedIpTrimmed).
TEST(ValidIp, PutsTheTrimmedOctetTextsIntoTheFourFields) {
  IpParts parts;
  EXPECT_TRUE(Valid_IP("  192 . 168 .2. 205 ", parts));
  EXPECT_EQ(JoinIpParts(parts), "192.168.2.205");
  EXPECT_FALSE(Valid_IP("10.0.0.300", parts));
  EXPECT_EQ(parts.ip4, "300");
}

// The fields start as "9" to make the clearing visible; four empty texts join to "...".
TEST(ValidIp, FewerThanThreeDotsLeaveTheFieldsEmpty) {
  IpParts parts{"9", "9", "9", "9"};
  EXPECT_FALSE(Valid_IP("192.168.2", parts));
  EXPECT_EQ(JoinIpParts(parts), "...");
}

TEST(ValidIp, TheLastPartKeepsFurtherDots) {
  IpParts parts;
  EXPECT_FALSE(Valid_IP("1.2.3.4.5", parts));
  EXPECT_EQ(parts.ip4, "4.5");
}

TEST(ValidIp, JoinKeepsThePartsAsTyped) { EXPECT_EQ(JoinIpParts({" 10", "0 ", "", "x"}), " 10.0 ..x"); }

}  // namespace
}  // namespace rudoridavu
