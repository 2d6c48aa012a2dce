#include "text/WantedBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace rudoridavu {
namespace {

// Every wanted byte from from on, found 64 bytes at a time.
std::vector<std::size_t> Found(std::string_view text, std::string_view wanted, std::size_t from = 0) {
  std::vector<std::size_t> found;
  if (wanted.empty()) return found;
  const WantedBytes<3> bytes(wanted);
  for (std::size_t block = from; block < text.size(); block += 64) {
    for (std::uint64_t matches = bytes.In(text, block); matches != 0; matches &= matches - 1) {
      found.push_back(block + static_cast<std::size_t>(std::countr_zero(matches)));
    }
  }
  return found;
}

std::vector<std::size_t> FoundOneByOne(std::string_view text, std::string_view wanted, std::size_t from = 0) {
  std::vector<std::size_t> found;
  for (std::size_t k = from; k < text.size(); ++k) {
    if (wanted.find(text[k]) != std::string_view::npos) found.push_back(k);
  }
  return found;
}

TEST(WantedBytes, FindsEachWantedByteInOrder) {
  EXPECT_EQ(Found("a;b\r\nc;", ";\r\n"), (std::vector<std::size_t>{1, 3, 4, 6}));
  EXPECT_EQ(Found("a;b;c", ";", 2), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(Found("abc", ";").empty());
  EXPECT_TRUE(Found("", ";").empty());
  EXPECT_TRUE(Found("a;b", "").empty());
  EXPECT_TRUE(Found("a;b", ";", 3).empty());
}

// Texts across the 64-byte blocks and their tails, with every start: each
// wanted byte found once, none beyond the text even when its last block is short.
TEST(WantedBytes, AgreesWithAByteByByteSearchAcrossBlocks) {
  for (std::size_t size : {1u, 63u, 64u, 65u, 127u, 128u, 200u}) {
    std::string text;
    for (std::size_t k = 0; k < size; ++k) text.push_back("ab;c\rd\n\0\xE9"[k * 7 % 9]);
    for (std::size_t from = 0; from <= size; from += 13) {
      SCOPED_TRACE(testing::Message() << "size " << size << " from " << from);
      EXPECT_EQ(Found(text, ";\r\n", from), FoundOneByOne(text, ";\r\n", from));
      EXPECT_EQ(Found(text, std::string_view("\0", 1), from), FoundOneByOne(text, std::string_view("\0", 1), from));
      EXPECT_EQ(Found(text, "\xE9", from), FoundOneByOne(text, "\xE9", from));
    }
  }
}

TEST(WantedBytes, ANulWantedIsNotFoundPastTheEnd) {
  const std::string text = "abc";
  EXPECT_TRUE(Found(text, std::string_view("\0", 1)).empty());
}

}  // namespace
}  // namespace rudoridavu
