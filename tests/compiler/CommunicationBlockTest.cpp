#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compiler/Bank1Images.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using test::Bank1Images;
using test::BytesAt;
using test::NameField;
using test::U16At;
using test::U32At;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kAbsent = SIZE_MAX;

class ParGenCompile : public testing::Test {
 protected:
  test::TempFolder folder;
  std::string path = folder / "ParGen.xml";

  Bank1Images CompileText(const std::string& text) {
    test::WriteFile(path, text);
    return test::CompileBank1(path);
  }
  Bank1Images Compile(const std::string& children) { return CompileText("<Par_Gen>" + children + "</Par_Gen>"); }
};

TEST_F(ParGenCompile, MissingFileKeepsTheInitialImages) {
  Bank1Images images = test::CompileBank1(path);
  EXPECT_EQ(images.read.load.state, FileState::Missing);
  EXPECT_EQ(images.read.bankType, 0);
  EXPECT_EQ(BytesAt(images.standard, 2044, 4), (Bytes{0x98, 0x16, 0x00, 0x00}));
  EXPECT_EQ(BytesAt(images.esp32, 2044, 4), (Bytes{0xB3, 0x0D, 0x00, 0x00}));
  EXPECT_EQ(BytesAt(images.standard, 80, 16), NameField(""));
  EXPECT_EQ(images.standard[96], 0x40);
}

TEST_F(ParGenCompile, RootOnlyFileGivesEveryFallBack) {
  Bank1Images images = Compile("");
  EXPECT_EQ(images.read.load.state, FileState::Loaded);
  EXPECT_EQ(images.read.bankType, 0);
  const test::Bank1Bytes& standard = images.standard;
  EXPECT_EQ(BytesAt(standard, 40, 12), (Bytes{192, 168, 0, 10, 255, 255, 255, 0, 255, 255, 255, 255}));
  EXPECT_EQ(U16At(standard, 54), 502u);
  EXPECT_EQ(U16At(standard, 56), 502u);
  EXPECT_EQ(BytesAt(standard, 80, 16), NameField("devicename1"));
  EXPECT_EQ(BytesAt(standard, 96, 2), (Bytes{0x44, 0x00}));
  EXPECT_EQ(BytesAt(standard, 256, 3), (Bytes{0, 1, 1}));
  EXPECT_EQ(U32At(standard, 264), 20000u);
  EXPECT_EQ(U32At(standard, 300), 9600u);
  EXPECT_EQ(U16At(standard, 312), 47808u);
  EXPECT_EQ(BytesAt(standard, 320, 12), (Bytes{192, 168, 0, 11, 255, 255, 255, 0, 255, 255, 255, 255}));
  EXPECT_EQ(BytesAt(standard, 2044, 4), (Bytes{0xC2, 0x1C, 0x00, 0x00}));
  EXPECT_EQ(BankChecksum(standard), 7362u);
  EXPECT_EQ(BytesAt(images.esp32, 2044, 4), (Bytes{0x04, 0x1D, 0x00, 0x00}));
  EXPECT_EQ(BankChecksum(images.esp32), 7428u);
}

TEST_F(ParGenCompile, DeclarationBeforeTheRootIsSkipped) {
  Bank1Images plain = CompileText("<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
  Bank1Images declared =
      CompileText("<?xml version=\"1.0\"?><Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
  EXPECT_EQ(declared.read.bankType, 1);
  EXPECT_EQ(declared.standard, plain.standard);
  EXPECT_EQ(declared.esp32, plain.esp32);
}

TEST_F(ParGenCompile, MalformedFileReportsPathAndPositionAndChangesNothing) {
  test::WriteFile(path, "<Par_Gen>\n<BACnet_Master_Type>1</Par_Gen>");
  BankParameters standard;
  BankParameters esp32;
  ResetStandardParameters(standard);
  ResetEsp32Parameters(esp32);
  const BankParameters standardBefore = standard;
  const BankParameters esp32Before = esp32;

  CommunicationRead read = ApplyCommunicationParameters(path, standard, esp32);

  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find(path), std::string::npos) << read.load.error;
  EXPECT_NE(read.load.error.find("line 2, column"), std::string::npos) << read.load.error;
  EXPECT_EQ(read.bankType, 0);
  EXPECT_EQ(standard.image, standardBefore.image);
  EXPECT_EQ(esp32.image, esp32Before.image);
}

struct BankTypeCase {
  const char* name;
  std::optional<std::string> text;  // nullopt: no BACnet_Master_Type element
  std::int32_t bankType;
  std::uint8_t byte96;
  std::uint8_t byte97;
};

void PrintTo(const BankTypeCase& c, std::ostream* out) { *out << c.name; }

class ParGenBankType : public ParGenCompile, public testing::WithParamInterface<BankTypeCase> {};

TEST_P(ParGenBankType, IsReportedAndSetsItsBit) {
  const BankTypeCase& c = GetParam();
  Bank1Images images = Compile(c.text ? "<BACnet_Master_Type>" + *c.text + "</BACnet_Master_Type>" : "");
  EXPECT_EQ(images.read.bankType, c.bankType);
  EXPECT_EQ(images.standard[96], c.byte96);
  EXPECT_EQ(images.standard[97], c.byte97);
}

INSTANTIATE_TEST_SUITE_P(Types, ParGenBankType,
                         testing::Values(BankTypeCase{"Missing", std::nullopt, 0, 0x44, 0x00},
                                         BankTypeCase{"IpZero", "0", 0, 0x44, 0x00},
                                         BankTypeCase{"MstpOne", "1", 1, 0x40, 0x20},
                                         BankTypeCase{"ThirdTypeTwo", "2", 2, 0x40, 0x02},
                                         BankTypeCase{"FiveSetsNoBit", "5", 5, 0x40, 0x00},
                                         BankTypeCase{"NegativeSetsNoBit", "-3", -3, 0x40, 0x00},
                                         BankTypeCase{"NotANumberFallsBackToZero", "abc", 0, 0x44, 0x00},
                                         BankTypeCase{"LeadingBlankIsNotANumber", " 1", 0, 0x44, 0x00}),
                         [](const auto& param) { return std::string(param.param.name); });

// One setting's bytes in both images; kAbsent where a layout does not carry it.
struct FieldCase {
  const char* name;
  std::string children;
  std::size_t standardOffset;
  std::size_t esp32Offset;
  Bytes bytes;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class ParGenField : public ParGenCompile, public testing::WithParamInterface<FieldCase> {};

TEST_P(ParGenField, LandsInBothLayouts) {
  const FieldCase& c = GetParam();
  Bank1Images images = Compile(c.children);
  Bank1Images rootOnly = Compile("");
  if (c.standardOffset != kAbsent) {
    EXPECT_EQ(BytesAt(images.standard, c.standardOffset, c.bytes.size()), c.bytes);
  }
  if (c.esp32Offset != kAbsent) {
    EXPECT_EQ(BytesAt(images.esp32, c.esp32Offset, c.bytes.size()), c.bytes);
  } else {
    EXPECT_EQ(images.esp32, rootOnly.esp32);
  }
}

const std::string kBacnetGateway =
    "<BACnet_Master_GAT1>10</BACnet_Master_GAT1><BACnet_Master_GAT2>0</BACnet_Master_GAT2>"
    "<BACnet_Master_GAT3>0</BACnet_Master_GAT3><BACnet_Master_GAT4>1</BACnet_Master_GAT4>";
const std::string kModbusGateway =
    "<Modbus_TCP_Slave_GAT1>10</Modbus_TCP_Slave_GAT1><Modbus_TCP_Slave_GAT2>0</Modbus_TCP_Slave_GAT2>"
    "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3><Modbus_TCP_Slave_GAT4>2</Modbus_TCP_Slave_GAT4>";
const std::string kMstpIdentity =
    "<BACnet_Master_Type>1</BACnet_Master_Type>"
    "<BACnet_Master_IP_Device_Name>ipname</BACnet_Master_IP_Device_Name>"
    "<BACnet_Master_Dev_Instance>5</BACnet_Master_Dev_Instance>"
    "<BACnet_Master_Ser_Device_Name>mstpname</BACnet_Master_Ser_Device_Name>"
    "<BACnet_Master_Ser_Dev_Instance>77</BACnet_Master_Ser_Dev_Instance>";
const Bytes kAllOnes = {0xFF, 0xFF, 0xFF, 0xFF};

std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}

// clang-format off
const FieldCase kFieldCases[] = {
    // Addresses, masks and gateways, first octet first.
    {"BacnetAddressOctetsKeepLowBits",
     Element("BACnet_Master_IP1", "300") + Element("BACnet_Master_IP2", "-1") + Element("BACnet_Master_IP3", "x"),
     40, 40, {0x2C, 0xFF, 0x00, 0x0A}},
    {"BacnetMask", Element("BACnet_Master_SM3", "7") + Element("BACnet_Master_SM4", "abc"), 44, 44, {255, 255, 7, 0}},
    {"GatewaySwitchOneKeepsOctets", kBacnetGateway + Element("BACnet_Master_EN_GAT", "1"), 48, 48, {10, 0, 0, 1}},
    {"GatewaySwitchZeroGivesAllOnes", kBacnetGateway + Element("BACnet_Master_EN_GAT", "0"), 48, 48, kAllOnes},
    {"GatewaySwitchMissingGivesAllOnes", kBacnetGateway, 48, 48, kAllOnes},
    {"GatewaySwitchDoubleZeroKeepsOctets", kBacnetGateway + Element("BACnet_Master_EN_GAT", "00"), 48, 48,
     {10, 0, 0, 1}},
    {"GatewaySwitchBlankZeroKeepsOctets", kBacnetGateway + Element("BACnet_Master_EN_GAT", " 0"), 48, 48,
     {10, 0, 0, 1}},
    {"GatewaySwitchEmptyKeepsOctets", kBacnetGateway + "<BACnet_Master_EN_GAT/>", 48, 48, {10, 0, 0, 1}},
    {"GatewayOctetsMissingFallBack", Element("BACnet_Master_EN_GAT", "1"), 48, 48, {192, 168, 0, 1}},
    {"ModbusAddress",
     Element("Modbus_TCP_Slave_IP1", "10") + Element("Modbus_TCP_Slave_IP2", "1") +
         Element("Modbus_TCP_Slave_IP3", "2") + Element("Modbus_TCP_Slave_IP4", "3"),
     320, 388, {10, 1, 2, 3}},
    {"ModbusMask", Element("Modbus_TCP_Slave_SM3", "0"), 324, 392, {255, 255, 0, 0}},
    {"ModbusGatewaySwitchOneKeepsOctets", kModbusGateway + Element("Modbus_TCP_Slave_EN_GAT", "1"), 328, 396,
     {10, 0, 0, 2}},
    {"ModbusGatewaySwitchMissingGivesAllOnes", kModbusGateway, 328, 396, kAllOnes},
    // Ports, twice for Modbus TCP.
    {"ModbusPortTwice", Element("Modbus_TCP_Slave_Port", "503"), 54, 54, {0xF7, 0x01, 0xF7, 0x01}},
    {"UdpPort", Element("BACnet_Master_Port", "47809"), 312, 58, {0xC1, 0xBA}},
    {"UdpPortKeepsLowSixteenBits", Element("BACnet_Master_Port", "70000"), 312, 58, {0x70, 0x11}},
    {"UdpPortNotANumberFallsBack", Element("BACnet_Master_Port", "47808x"), 312, 58, {0xC0, 0xBA}},
    // Timing.
    {"PollingTimesTen", Element("BACnet_Master_TimeOut_Polling", "1000"), 264, 264, {0x10, 0x27, 0x00, 0x00}},
    {"PollingNotANumberFallsBack", Element("BACnet_Master_TimeOut_Polling", "1s"), 264, 264, {0x20, 0x4E, 0x00, 0x00}},
    {"IAmPeriodStandardOnly", Element("BACnet_Master_Send_IAm", "3600"), 648, kAbsent, {0x10, 0x0E}},
    // MS/TP line.
    {"BaudIndexZero", Element("BACnet_Master_Ser_Baud", "0"), 300, kAbsent, {0xB0, 0x04, 0x00, 0x00}},
    {"BaudIndexSeven", Element("BACnet_Master_Ser_Baud", "7"), 300, kAbsent, {0x00, 0xC2, 0x01, 0x00}},
    {"BaudIndexEightIs76800", Element("BACnet_Master_Ser_Baud", "8"), 300, kAbsent, {0x00, 0x2C, 0x01, 0x00}},
    {"BaudIndexNineGives9600", Element("BACnet_Master_Ser_Baud", "9"), 300, kAbsent, {0x80, 0x25, 0x00, 0x00}},
    {"BaudIndexNegativeGives9600", Element("BACnet_Master_Ser_Baud", "-1"), 300, kAbsent, {0x80, 0x25, 0x00, 0x00}},
    {"BaudNotANumberGives9600", Element("BACnet_Master_Ser_Baud", "abc"), 300, kAbsent, {0x80, 0x25, 0x00, 0x00}},
    {"BaudMissingGives9600", "", 300, kAbsent, {0x80, 0x25, 0x00, 0x00}},
    {"ParityStandardOnly", Element("BACnet_Master_Ser_Par", "2"), 306, kAbsent, {0x02, 0x00}},
    {"MacMaxMasterMaxInfoFrames",
     Element("BACnet_Master_Ser_MAC_Address", "5") + Element("BACnet_Master_Ser_Max_Master", "127") +
         Element("BACnet_Master_Ser_Max_Info_Frames", "300"),
     256, 256, {0x05, 0x7F, 0x2C}},
    // Device identity.
    {"IpDeviceName", Element("BACnet_Master_IP_Device_Name", "plant7"), 80, 1604, NameField("plant7")},
    {"EmptyDeviceNameStaysEmpty", "<BACnet_Master_IP_Device_Name/>", 80, 1604, NameField("")},
    {"TwentyCharacterNameKeepsFifteen", Element("BACnet_Master_IP_Device_Name", "abcdefghijklmnopqrst"), 80, 1604,
     NameField("abcdefghijklmno")},
    {"NameCharacterAboveFFKeepsLowByte", Element("BACnet_Master_IP_Device_Name", "a\xC5\x81z"), 80, 1604,
     {'a', 0x41, 'z', 0}},
    {"IpTypeIgnoresSerialName", Element("BACnet_Master_Ser_Device_Name", "mstpname"), 80, 1604,
     NameField("devicename1")},
    {"DeviceInstance", Element("BACnet_Master_Dev_Instance", "4194303"), 316, 304, {0xFF, 0xFF, 0x3F, 0x00}},
    {"NegativeDeviceInstance", Element("BACnet_Master_Dev_Instance", "-1"), 316, 304, kAllOnes},
    {"DeviceInstanceBeyondThirtyTwoBitsFallsBack", Element("BACnet_Master_Dev_Instance", "2147483648"), 316, 304,
     {0, 0, 0, 0}},
    {"MstpTypeTakesSerialName", kMstpIdentity, 80, 1604, NameField("mstpname")},
    {"MstpTypeTakesSerialInstance", kMstpIdentity, 316, 304, {77, 0, 0, 0}},
    {"MstpTypeWithoutSerialNameTakesDefault",
     Element("BACnet_Master_Type", "1") + Element("BACnet_Master_IP_Device_Name", "ipname"),
     80, 1604, NameField("devicename1")},
    {"OtherTypeTakesSerialName",
     Element("BACnet_Master_Type", "5") + Element("BACnet_Master_Ser_Device_Name", "other"),
     80, 1604, NameField("other")},
    // Lookup by name among the root's children.
    {"FirstOfTwoElementsCounts", Element("BACnet_Master_Port", "1") + Element("BACnet_Master_Port", "2"), 312, 58,
     {0x01, 0x00}},
    {"NestedElementIsNotRead", "<Group>" + Element("BACnet_Master_Port", "1") + "</Group>", 312, 58, {0xC0, 0xBA}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Settings, ParGenField, testing::ValuesIn(kFieldCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
