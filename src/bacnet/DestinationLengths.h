#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace rudoridavu {

// The lengths a row's destination address may have: a byte, a word, an IPv4
// address with its port, or a list of one to eight bytes ("M1".."M8").
inline constexpr int kDestinationByte = 1;
inline constexpr int kDestinationWord = 2;
inline constexpr int kDestinationEndpoint = 6;
inline constexpr char kDestinationListMark = 'M';
inline constexpr int kLongestDestinationList = 8;

// The lengths as the editor's list offers them.
inline constexpr std::array<std::string_view, 11> kDestinationLengths = {"1",  "2",  "6",  "M1", "M2", "M3",
                                                                         "M4", "M5", "M6", "M7", "M8"};

namespace destination_lengths_detail {
constexpr bool IsOneDigit(std::string_view text, int digit) { return text.size() == 1 && text[0] == '0' + digit; }
constexpr bool ListsNumberedThenEveryList() {
  if (!IsOneDigit(kDestinationLengths[0], kDestinationByte) || !IsOneDigit(kDestinationLengths[1], kDestinationWord) ||
      !IsOneDigit(kDestinationLengths[2], kDestinationEndpoint)) {
    return false;
  }
  for (int count = 1; count <= kLongestDestinationList; ++count) {
    const std::string_view text = kDestinationLengths[static_cast<std::size_t>(2 + count)];
    if (text.size() != 2 || text[0] != kDestinationListMark || !IsOneDigit(text.substr(1), count)) return false;
  }
  return kDestinationLengths.size() == static_cast<std::size_t>(3 + kLongestDestinationList);
}
}  // namespace destination_lengths_detail
static_assert(destination_lengths_detail::ListsNumberedThenEveryList(),
              "the list offers exactly the lengths the check takes");

}  // namespace rudoridavu
