#include <gtest/gtest.h>

#include <vector>

#include "compiler/DeviceName.h"

namespace rudoridavu {
namespace {

struct NameCase {
  const char* name;
  const char* text;                  // UTF-8
  std::vector<std::uint8_t> stored;  // the bytes before the zero padding
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class DeviceNameField : public testing::TestWithParam<NameCase> {};

TEST_P(DeviceNameField, StoresLowBytesOfTheFirstFifteenCharacters) {
  std::array<std::uint8_t, kDeviceNameFieldSize> expected{};
  std::copy(GetParam().stored.begin(), GetParam().stored.end(), expected.begin());
  EXPECT_EQ(DeviceNameBytes(GetParam().text), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNameField,
    testing::Values(NameCase{"Plain", "devicename1", {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1'}},
                    NameCase{"Empty", "", {}}, NameCase{"BlanksKept", " ab ", {' ', 'a', 'b', ' '}},
                    NameCase{"FifteenCharacters",
                             "abcdefghijklmno",
                             {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'}},
                    NameCase{"TwentyCharactersCut",
                             "abcdefghijklmnopqrst",
                             {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'}},
                    NameCase{"LatinOneCharacter", "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
                    NameCase{"CharacterAboveFF",
                             "a\xC5\x81"
                             "b\xE2\x82\xAC",
                             {'a', 0x41, 'b', 0xAC}},  // U+0141, U+20AC
                    NameCase{"MultiByteCharactersCountOnce",
                             "\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81"
                             "\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81\xC5\x81",
                             std::vector<std::uint8_t>(15, 0x41)},
                    NameCase{
                        "CharacterBeyondFFFFTakesTwoCodes", "x\xF0\x9F\x98\x80y", {'x', 0x3D, 0x00, 'y'}},  // U+1F600
                    NameCase{"StrayByteStandsForItself", "a\xE9z", {'a', 0xE9, 'z'}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
