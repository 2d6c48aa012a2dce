#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "compiler/Bank1Image.h"
#include "compiler/Bank1Images.h"
#include "compiler/BankLayout.h"
#include "compiler/BankParameters.h"

namespace rudoridavu {
namespace {

using test::Bank1Bytes;
using test::BytesAt;
using test::U32At;

struct Placed {
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

struct InitialImageCase {
  const char* name;
  void (*reset)(BankParameters&);
  std::size_t (*build)(const BankParameters&, std::span<std::uint8_t>);
  std::vector<Placed> fields;  // every byte not listed is 0
  std::uint32_t checksum;
};

const InitialImageCase kInitialImages[] = {
    {"Standard",
     ResetStandardParameters,
     BuildStandardBank1,
     {{0, {0x48, 0xE8, 0x01, 0x00}},
      {12, {0x80, 0x25, 0x00, 0x00}},
      {24, {0x01, 0x00, 0x00, 0x00}},
      {40, {192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255}},
      {52, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27}},
      {60, {0x80, 0x25, 0x00, 0x00}},
      {96, {0x40, 0x00, 0x10}},
      {252, {0x00, 0x20, 0x05, 0x00}},
      {264, {0x0A, 0x00, 0x00, 0x00}},
      {300, {0x80, 0x25, 0x00, 0x00}},
      {312, {0xC0, 0xBA}},
      {320, {192, 168, 0, 11, 255, 255, 255, 0, 255, 255, 255, 255}},
      {2044, {0x98, 0x16, 0x00, 0x00}}},
     5784},
    {"Esp32",
     ResetEsp32Parameters,
     BuildEsp32Bank1,
     {{0, {0x90, 0xD0, 0x03, 0x00, 0x90, 0xD0, 0x03, 0x00}},
      {12, {0x80, 0x25, 0x00, 0x00}},
      {40, {192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255}},
      {52, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27}},
      {252, {0x00, 0x00, 0x31, 0x00}},
      {436, {8, 8, 8, 8, 8, 8, 8, 8}},
      {2044, {0xB3, 0x0D, 0x00, 0x00}}},
     3507},
};

void PrintTo(const InitialImageCase& c, std::ostream* out) { *out << c.name; }

class BankInitialImage : public testing::TestWithParam<InitialImageCase> {};

TEST_P(BankInitialImage, ResetGivesExactlyTheInitialValues) {
  BankParameters record;
  record.image.fill(0xAA);  // an earlier compile leaves nothing behind
  GetParam().reset(record);
  Bank1Bytes image{};
  ASSERT_EQ(GetParam().build(record, image), kBank1Size);

  Bank1Bytes expected{};
  for (const Placed& field : GetParam().fields) {
    std::copy(field.bytes.begin(), field.bytes.end(), expected.begin() + field.offset);
  }
  EXPECT_EQ(image, expected);
  EXPECT_EQ(BankChecksum(image), GetParam().checksum);
  EXPECT_EQ(U32At(image, kBankChecksumOffset), GetParam().checksum);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BankInitialImage, testing::ValuesIn(kInitialImages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BankLayout, FieldsLieBeforeTheChecksumWithoutOverlap) {
  for (std::span<const BankField> layout : {StandardLayout(), Esp32Layout()}) {
    std::vector<BankField> fields(layout.begin(), layout.end());
    std::sort(fields.begin(), fields.end(), [](const BankField& a, const BankField& b) { return a.offset < b.offset; });
    std::size_t end = 0;
    for (const BankField& field : fields) {
      EXPECT_GE(field.offset, end) << "field at " << field.offset << " overlaps the one before";
      EXPECT_TRUE(field.form == FieldForm::EachByte || field.width <= 4) << field.offset;
      end = field.offset + field.width;
    }
    EXPECT_LE(end, kBankChecksumOffset);
  }
}

TEST(BankParameters, TableRowCountGoesToBothRecords) {
  BankParameters standard;
  BankParameters esp32;
  ResetStandardParameters(standard);
  ResetEsp32Parameters(esp32);
  SetTableRowCount(1024, standard, esp32);
  Bank1Bytes standardImage{};
  Bank1Bytes esp32Image{};
  BuildStandardBank1(standard, standardImage);
  BuildEsp32Bank1(esp32, esp32Image);
  EXPECT_EQ(BytesAt(standardImage, 260, 4), (std::vector<std::uint8_t>{0x00, 0x04, 0x00, 0x00}));
  EXPECT_EQ(BytesAt(esp32Image, 260, 4), (std::vector<std::uint8_t>{0x00, 0x04, 0x00, 0x00}));
  EXPECT_EQ(BankChecksum(standardImage), 5784u + 4);
  EXPECT_EQ(BankChecksum(esp32Image), 3507u + 4);
}

TEST(BankChecksum, SumsEveryByteBeforeTheChecksumField) {
  Bank1Bytes image;
  image.fill(0xFF);
  EXPECT_EQ(BankChecksum(image), 2044u * 255);
}

TEST(Bank1Image, ShortBufferGetsNothing) {
  BankParameters standard;
  ResetStandardParameters(standard);
  std::vector<std::uint8_t> buffer(kBank1Size - 1, 0xEE);
  EXPECT_EQ(BuildStandardBank1(standard, buffer), 0u);
  EXPECT_EQ(BuildEsp32Bank1(standard, buffer), 0u);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(Bank1Image, LongerBufferGetsTheImageAtItsStart) {
  BankParameters esp32;
  ResetEsp32Parameters(esp32);
  std::vector<std::uint8_t> buffer(0x20000, 0xEE);
  EXPECT_EQ(BuildEsp32Bank1(esp32, buffer), kBank1Size);
  EXPECT_EQ(buffer[2044], 0xB3);
  EXPECT_EQ(buffer[kBank1Size], 0xEE);
}

}  // namespace
}  // namespace rudoridavu
