#include <gtest/gtest.h>

#include <vector>

#include "bacnet/AccessValidation.h"
#include "support/AccessRowFixtures.h"

namespace rudoridavu {
namespace {

using R = BACnet_Read_Row;
using W = BACnet_Write_Row;

template <typename Row>
struct Change {
  std::string Row::*field;
  const char* value;
};

template <typename Row>
struct RowCase {
  const char* name;
  std::vector<Change<Row>> changes;
  int slot;                     // 0: the row passes
  const char* completion = "";  // what the message text is completed with
  int appBACnetType = AppBACnetIP;
};

template <typename Row>
std::ostream& operator<<(std::ostream& out, const RowCase<Row>& c) {
  return out << c.name;
}

const char* KeyFor(int appBACnetType) { return appBACnetType == AppBACnetMSTP ? "12" : "192.168.0.20"; }

R ValidReadRow(int appBACnetType) {
  R row = test::ValidReadRow();
  row.IP_Address_Slave_ID = KeyFor(appBACnetType);
  return row;
}

W ValidWriteRow(int appBACnetType) {
  W row = test::ValidWriteRow();
  row.IP_Address_Slave_ID = KeyFor(appBACnetType);
  return row;
}

// Three valid rows in each table; the case under test changes row 3 of one table.
class AccessValidation {
 protected:
  AccessValidation() { texts.LoadDefaultTexts(); }

  void Fill(int appBACnetType) {
    tables.App_BACnet_Type = appBACnetType;
    for (int i = 0; i < 3; ++i) {
      tables.read[i] = ValidReadRow(appBACnetType);
      tables.write[i] = ValidWriteRow(appBACnetType);
    }
  }

  template <typename Row>
  void ExpectVerdict(const RowCase<Row>& c, const std::string& prefix) {
    std::optional<CheckFault> fault = Controllo_dati(tables, texts);
    if (c.slot == 0) {
      EXPECT_FALSE(fault) << fault->text;
      return;
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->slot, c.slot) << fault->text;
    EXPECT_EQ(fault->text, prefix + "3" + texts[c.slot] + c.completion);
  }

  StringTable texts;
  AccessTables tables;
};

class AccessReadRows : public AccessValidation, public testing::TestWithParam<RowCase<R>> {};

TEST_P(AccessReadRows, FailAtTheFirstBadFieldWithItsMessage) {
  const RowCase<R>& c = GetParam();
  Fill(c.appBACnetType);
  for (const Change<R>& change : c.changes) tables.read[2].*change.field = change.value;
  ExpectVerdict(c, "Error in Read, row ");
}

INSTANTIATE_TEST_SUITE_P(
    AccessRead, AccessReadRows,
    testing::Values(
        RowCase<R>{"ValidRow", {}, 0}, RowCase<R>{"IpThreeParts", {{&R::IP_Address_Slave_ID, "192.168.0"}}, 638},
        RowCase<R>{"IpFiveParts", {{&R::IP_Address_Slave_ID, "1.2.3.4.5"}}, 638},
        RowCase<R>{"IpPartAbove255", {{&R::IP_Address_Slave_ID, "192.168.0.256"}}, 638},
        RowCase<R>{"IpInnerBlank", {{&R::IP_Address_Slave_ID, "192.168. 0.20"}}, 638},
        RowCase<R>{"IpBlanksAround", {{&R::IP_Address_Slave_ID, "  192.168.0.20 "}}, 0},
        RowCase<R>{"SlaveId254", {{&R::IP_Address_Slave_ID, "254"}}, 0, "", AppBACnetMSTP},
        RowCase<R>{"SlaveId255", {{&R::IP_Address_Slave_ID, "255"}}, 639, "", AppBACnetMSTP},
        RowCase<R>{"SlaveIdNegative", {{&R::IP_Address_Slave_ID, "-1"}}, 639, "", AppBACnetMSTP},
        RowCase<R>{"SlaveIdAnAddress", {{&R::IP_Address_Slave_ID, "192.168.0.20"}}, 639, "", AppBACnetMSTP},
        RowCase<R>{"OtherTypeChecksNoKey", {{&R::IP_Address_Slave_ID, "anything"}}, 0, "", 2},
        RowCase<R>{"ObjectTypeMisspelt", {{&R::Object_Type, "Analog Inpt"}}, 640},
        RowCase<R>{"ObjectTypeEmpty", {{&R::Object_Type, ""}}, 640},
        RowCase<R>{"ObjectTypeLowerCaseTrailingBlank", {{&R::Object_Type, "analog input "}}, 0},
        RowCase<R>{"ObjectTypeAccumulator", {{&R::Object_Type, "Accumulator"}}, 0},
        RowCase<R>{"ObjectTypeNamedCodeAsNumber", {{&R::Object_Type, "0"}}, 640},
        RowCase<R>{"ProprietaryObjectType127", {{&R::Object_Type, "127"}}, 640},
        RowCase<R>{"ProprietaryObjectType128", {{&R::Object_Type, "128"}}, 0},
        RowCase<R>{"ProprietaryObjectType1023", {{&R::Object_Type, "1023"}}, 0},
        RowCase<R>{"ProprietaryObjectType1024", {{&R::Object_Type, "1024"}}, 640},
        RowCase<R>{"Instance0", {{&R::Instance, "0"}}, 0},
        RowCase<R>{"Instance4294967295", {{&R::Instance, "4294967295"}}, 0},
        RowCase<R>{"Instance4294967296", {{&R::Instance, "4294967296"}}, 641},
        RowCase<R>{"InstanceNegative", {{&R::Instance, "-1"}}, 641},
        RowCase<R>{"InstanceLeadingBlank", {{&R::Instance, " 1"}}, 641},
        RowCase<R>{"InstanceEmpty", {{&R::Instance, ""}}, 641},
        RowCase<R>{"ScaleWithAnalogInput", {{&R::Property, "Scale (187)"}}, 642},
        RowCase<R>{"ScaleWithAccumulator", {{&R::Object_Type, "Accumulator"}, {&R::Property, "Scale (187)"}}, 0},
        RowCase<R>{"PreScaleWithAnalogInput", {{&R::Property, "PreScale (185)"}}, 642},
        RowCase<R>{"PolarityWithBinaryInput", {{&R::Object_Type, "Binary Input"}, {&R::Property, "Polarity (84)"}}, 0},
        RowCase<R>{"PolarityWithAnalogInput", {{&R::Property, "Polarity (84)"}}, 642},
        RowCase<R>{"UnitsWithAnalogInput", {{&R::Property, "Units (117)"}}, 0},
        RowCase<R>{"UnitsWithBinaryOutput", {{&R::Object_Type, "Binary Output"}, {&R::Property, "Units (117)"}}, 642},
        RowCase<R>{"StatesWithMultiStateInput",
                   {{&R::Object_Type, "Multi-State Input"}, {&R::Property, "Number of States (74)"}},
                   0},
        RowCase<R>{
            "StatesWithBinaryValue", {{&R::Object_Type, "Binary Value"}, {&R::Property, "Number of States (74)"}}, 642},
        RowCase<R>{"UnitsWithProprietaryType", {{&R::Object_Type, "200"}, {&R::Property, "Units (117)"}}, 0},
        RowCase<R>{"ScaleWithProprietaryType", {{&R::Object_Type, "200"}, {&R::Property, "Scale (187)"}}, 642},
        RowCase<R>{"PropertyWithoutItsNumber", {{&R::Property, "Present Value"}}, 642},
        RowCase<R>{"PropertyAsBareNumber", {{&R::Property, "85"}}, 642},
        RowCase<R>{"PropertyAnyCaseAndBlanks", {{&R::Property, " present VALUE (85) "}}, 0},
        RowCase<R>{"ProprietaryProperty511", {{&R::Property, "511"}}, 642},
        RowCase<R>{"ProprietaryProperty512", {{&R::Property, "512"}}, 0},
        RowCase<R>{"ProprietaryProperty600", {{&R::Property, "600"}}, 0},
        RowCase<R>{"ProprietaryProperty4194303", {{&R::Property, "4194303"}}, 0},
        RowCase<R>{"ProprietaryProperty4194304", {{&R::Property, "4194304"}}, 642},
        RowCase<R>{"NumByte255", {{&R::NumByte, "255"}}, 0}, RowCase<R>{"NumByte256", {{&R::NumByte, "256"}}, 643},
        RowCase<R>{"NumByteEmpty", {{&R::NumByte, ""}}, 643},
        RowCase<R>{"PollTimeNotANumber", {{&R::PollTime, "abc"}}, 644},
        RowCase<R>{"PollTime100000000", {{&R::PollTime, "100000000"}}, 0},
        RowCase<R>{"PollTime100000001", {{&R::PollTime, "100000001"}}, 644},
        RowCase<R>{"MaxError65535", {{&R::MaxError, "65535"}}, 0},
        RowCase<R>{"MaxError65536", {{&R::MaxError, "65536"}}, 645},
        RowCase<R>{"MaxErrorEmpty", {{&R::MaxError, ""}}, 645},
        RowCase<R>{"FactorWithFloatToInt", {{&R::FloatToInt, "y"}, {&R::MultiplicationFactor, "abc"}}, 698},
        RowCase<R>{"FactorWithComma", {{&R::FloatToInt, "Y"}, {&R::MultiplicationFactor, "0,5"}}, 0},
        RowCase<R>{"FactorWithPoint", {{&R::FloatToInt, "Y"}, {&R::MultiplicationFactor, "0.5"}}, 0},
        RowCase<R>{"FactorWithoutFloatToInt", {{&R::FloatToInt, "N"}, {&R::MultiplicationFactor, "abc"}}, 0},
        RowCase<R>{"FloatToIntIsNotTrimmed", {{&R::FloatToInt, " Y"}, {&R::MultiplicationFactor, "abc"}}, 0},
        RowCase<R>{"DisabledRowIsSkipped", {{&R::Enable, "N"}, {&R::Object_Type, "x"}, {&R::Instance, "x"}}, 0},
        RowCase<R>{"OnlyUpperCaseYEnables", {{&R::Enable, "y"}, {&R::Object_Type, "x"}}, 0},
        RowCase<R>{"FieldsNeverChecked",
                   {{&R::Position, "x"}, {&R::StartBit, "99"}, {&R::Swap, "?"}, {&R::Mnemonic, "<&>"}},
                   0},
        RowCase<R>{"ObjectTypeBeforeInstance", {{&R::Object_Type, "x"}, {&R::Instance, "x"}, {&R::NumByte, "x"}}, 640},
        RowCase<R>{"InstanceBeforePollTime", {{&R::Instance, "x"}, {&R::PollTime, "x"}}, 641}),
    [](const testing::TestParamInfo<RowCase<R>>& param) { return std::string(param.param.name); });

class AccessWriteRows : public AccessValidation, public testing::TestWithParam<RowCase<W>> {};

TEST_P(AccessWriteRows, FailAtTheFirstBadFieldWithItsMessage) {
  const RowCase<W>& c = GetParam();
  Fill(c.appBACnetType);
  for (const Change<W>& change : c.changes) tables.write[2].*change.field = change.value;
  ExpectVerdict(c, "Error in Write, row ");
}

INSTANTIATE_TEST_SUITE_P(
    AccessWrite, AccessWriteRows,
    testing::Values(
        RowCase<W>{"ValidRow", {}, 0}, RowCase<W>{"IpThreeParts", {{&W::IP_Address_Slave_ID, "192.168.0"}}, 647},
        RowCase<W>{"SlaveId255", {{&W::IP_Address_Slave_ID, "255"}}, 648, "", AppBACnetMSTP},
        RowCase<W>{"SlaveId0", {{&W::IP_Address_Slave_ID, "0"}}, 0, "", AppBACnetMSTP},
        RowCase<W>{"AnalogInputLowerCaseTrailingBlank", {{&W::Object_Type, "analog input "}}, 649},
        RowCase<W>{"Accumulator", {{&W::Object_Type, "Accumulator"}}, 649},
        RowCase<W>{"MultiStateInput", {{&W::Object_Type, "Multi-State Input"}}, 649},
        RowCase<W>{"BinaryInput", {{&W::Object_Type, "Binary Input"}}, 649},
        RowCase<W>{"AnalogOutputAnyCase", {{&W::Object_Type, " analog OUTPUT "}}, 0},
        RowCase<W>{"ProprietaryObjectType", {{&W::Object_Type, "1023"}, {&W::Data_Type, "whatever"}}, 0},
        RowCase<W>{"ProprietaryObjectType1024", {{&W::Object_Type, "1024"}}, 649},
        RowCase<W>{"Instance4294967295", {{&W::Instance, "4294967295"}}, 0},
        RowCase<W>{"Instance4294967296", {{&W::Instance, "4294967296"}}, 650},
        RowCase<W>{"LifeSafetyPointPresentValue",
                   {{&W::Object_Type, "Life Safety Point"}, {&W::Data_Type, "Enumerated"}},
                   2903},
        RowCase<W>{"LifeSafetyZoneProprietary", {{&W::Object_Type, "Life Safety Zone"}, {&W::Property, "600"}}, 2903},
        RowCase<W>{"LifeSafetyZoneMode",
                   {{&W::Object_Type, "Life Safety Zone"}, {&W::Property, "mode (160)"}, {&W::Data_Type, "Enumerated"}},
                   0},
        RowCase<W>{"ModeWithAnalogOutput", {{&W::Property, "Mode (160)"}}, 651},
        RowCase<W>{"ModeWithProprietaryType", {{&W::Object_Type, "200"}, {&W::Property, "Mode (160)"}}, 651},
        RowCase<W>{"ReadOnlyProperty", {{&W::Property, "Units (117)"}}, 651},
        RowCase<W>{"ProprietaryProperty511", {{&W::Property, "511"}}, 651},
        RowCase<W>{"ProprietaryProperty600AnyDataType", {{&W::Property, "600"}, {&W::Data_Type, "whatever"}}, 0},
        RowCase<W>{"ProprietaryProperty4194303", {{&W::Property, "4194303"}}, 0},
        RowCase<W>{"ProprietaryProperty4194304", {{&W::Property, "4194304"}}, 651},
        RowCase<W>{"PositiveIntegerValueReal", {{&W::Object_Type, "Positive Integer Value"}}, 658, "Unsigned Int"},
        RowCase<W>{
            "MultiStateValueUnsigned", {{&W::Object_Type, "Multi-State Value"}, {&W::Data_Type, "Unsigned Int"}}, 0},
        RowCase<W>{"IntegerValueUnsigned",
                   {{&W::Object_Type, "Integer Value"}, {&W::Data_Type, "Unsigned Int"}},
                   658,
                   "Signed Int"},
        RowCase<W>{"LargeAnalogValueReal", {{&W::Object_Type, "Large Analog Value"}}, 658, "Double"},
        RowCase<W>{
            "BinaryOutputBoolean", {{&W::Object_Type, "Binary Output"}, {&W::Data_Type, "Boolean"}}, 658, "Enumerated"},
        RowCase<W>{"BitStringValueOctetString",
                   {{&W::Object_Type, "BitString Value"}, {&W::Data_Type, "Octet String"}},
                   658,
                   "Bit String"},
        RowCase<W>{"AnalogOutputRealAnyCase", {{&W::Data_Type, " REAL "}}, 0},
        RowCase<W>{"AnalogOutputEmptyDataType", {{&W::Data_Type, ""}}, 658, "Real"},
        RowCase<W>{"ProprietaryTypeAnyDataType", {{&W::Object_Type, "300"}, {&W::Data_Type, "xyz"}}, 0},
        RowCase<W>{
            "LifeSafetyModeUnsigned",
            {{&W::Object_Type, "Life Safety Point"}, {&W::Property, "Mode (160)"}, {&W::Data_Type, "Unsigned Int"}},
            2902},
        RowCase<W>{"Priority0", {{&W::Priority, "0"}}, 0}, RowCase<W>{"Priority17", {{&W::Priority, "17"}}, 653},
        RowCase<W>{"PriorityEmpty", {{&W::Priority, ""}}, 653},
        RowCase<W>{"BitStringNumByte121",
                   {{&W::Object_Type, "BitString Value"}, {&W::Data_Type, "Bit String"}, {&W::NumByte, "121"}},
                   654,
                   "120"},
        RowCase<W>{"BitStringNumByte120",
                   {{&W::Object_Type, "bitstring value "}, {&W::Data_Type, "Bit String"}, {&W::NumByte, "120"}},
                   0},
        RowCase<W>{"BinaryOutputNumByte200",
                   {{&W::Object_Type, "Binary Output"}, {&W::Data_Type, "Enumerated"}, {&W::NumByte, "200"}},
                   0},
        RowCase<W>{"NumByte256", {{&W::NumByte, "256"}}, 654, "255"},
        RowCase<W>{"NumByteNotANumber", {{&W::NumByte, "four"}}, 654, "255"},
        RowCase<W>{"PollTimeWithoutTimer", {{&W::OnTimer, "N"}, {&W::PollTime, "abc"}}, 0},
        RowCase<W>{"PollTimeWithTimer", {{&W::OnTimer, "y"}, {&W::PollTime, "abc"}}, 655},
        RowCase<W>{"PollTimeWithTimerInRange", {{&W::OnTimer, "Y"}, {&W::PollTime, "100000000"}}, 0},
        RowCase<W>{"MaxError65536", {{&W::MaxError, "65536"}}, 656},
        RowCase<W>{"FactorWithIntToFloat", {{&W::IntToFloat, "Y"}, {&W::MultiplicationFactor, "1.2.3"}}, 699},
        RowCase<W>{"FactorWithoutIntToFloat", {{&W::IntToFloat, "N"}, {&W::MultiplicationFactor, "1.2.3"}}, 0},
        RowCase<W>{"DisabledRowIsSkipped", {{&W::Enable, "N"}, {&W::Object_Type, "Analog Input"}}, 0},
        RowCase<W>{"FieldsNeverChecked",
                   {{&W::Position, "x"},
                    {&W::StartBit, "x"},
                    {&W::Swap, "x"},
                    {&W::OnChange, "x"},
                    {&W::OnCMD, "x"},
                    {&W::Mnemonic, "x"}},
                   0},
        RowCase<W>{"PropertyBeforeDataType", {{&W::Property, "Units (117)"}, {&W::Data_Type, "x"}}, 651}),
    [](const testing::TestParamInfo<RowCase<W>>& param) { return std::string(param.param.name); });

struct DestinationCase {
  const char* name;
  const char* enable;
  const char* network;
  const char* length;
  const char* address;
  int readSlot;  // 0: passes
  int writeSlot;
};

std::ostream& operator<<(std::ostream& out, const DestinationCase& c) { return out << c.name; }

class AccessDestination : public AccessValidation, public testing::TestWithParam<DestinationCase> {
 protected:
  template <typename Row>
  void SetDestination(Row& row) {
    const DestinationCase& c = GetParam();
    row.Enable_Destination = c.enable;
    row.Destination_Network = c.network;
    row.Destination_Length = c.length;
    row.Destination_Address = c.address;
  }
};

TEST_P(AccessDestination, ChecksBothTablesWithTheirOwnMessages) {
  const DestinationCase& c = GetParam();
  Fill(AppBACnetIP);
  SetDestination(tables.read[2]);
  ExpectVerdict(RowCase<R>{c.name, {}, c.readSlot}, "Error in Read, row ");
  Fill(AppBACnetIP);
  SetDestination(tables.write[2]);
  ExpectVerdict(RowCase<W>{c.name, {}, c.writeSlot}, "Error in Write, row ");
}

INSTANTIATE_TEST_SUITE_P(
    AccessBoth, AccessDestination,
    testing::Values(DestinationCase{"NotEnabled", "N", "0", "9", "x", 0, 0},
                    DestinationCase{"EnabledAnyCaseWithBlanks", " y ", "0", "1", "1", 670, 675},
                    DestinationCase{"Network65536", "Y", "65536", "1", "1", 670, 675},
                    DestinationCase{"Length1Address255", "Y", "65535", "1", "255", 0, 0},
                    DestinationCase{"Length1Address256", "Y", "1", "1", "256", 672, 677},
                    DestinationCase{"Length2Address0", "Y", "1", "2", "0", 673, 678},
                    DestinationCase{"Length2Address65535", "Y", "1", "2", "65535", 0, 0},
                    DestinationCase{"Length3", "Y", "1", "3", "1", 671, 676},
                    DestinationCase{"LengthNegative", "Y", "1", "-1", "1", 671, 676},
                    DestinationCase{"Length6WithPort", "Y", "1", "6", "192.168.0.15:47808", 0, 0},
                    DestinationCase{"Length6WithBlanks", "Y", "1", "6", " 192.168.0.15 : 47808 ", 0, 0},
                    DestinationCase{"Length6WithoutPort", "Y", "1", "6", "192.168.0.15", 674, 679},
                    DestinationCase{"Length6Port70000", "Y", "1", "6", "192.168.0.15:70000", 674, 679},
                    DestinationCase{"ListLowerCaseWithBlanks", "Y", "1", "m3", "1, 2 ,3", 0, 0},
                    DestinationCase{"ListLengthWithBlanks", "Y", "1", " M3 ", "1,2,3", 0, 0},
                    DestinationCase{"ListTooFew", "Y", "1", "M3", "1,2", 688, 689},
                    DestinationCase{"ListEmpty", "Y", "1", "M3", "", 688, 689},
                    DestinationCase{"ListBlank", "Y", "1", "M3", "   ", 688, 689},
                    DestinationCase{"ListTooMany", "Y", "1", "M3", "1,2,3,4", 684, 685},
                    DestinationCase{"ListTrailingComma", "Y", "1", "M2", "1,2,", 0, 0},
                    DestinationCase{"ListDoubleComma", "Y", "1", "M3", "1,,3", 682, 683},
                    DestinationCase{"ListByte256", "Y", "1", "M3", "1,256,3", 682, 683},
                    DestinationCase{"ListM8", "Y", "1", "M8", "0,1,2,3,4,5,6,255", 0, 0},
                    DestinationCase{"LengthM9", "Y", "1", "M9", "1", 686, 687},
                    DestinationCase{"LengthM0", "Y", "1", "M0", "", 686, 687},
                    DestinationCase{"LengthEmpty", "Y", "1", "", "1", 686, 687},
                    DestinationCase{"LengthNumberWithBlankIsNoNumber", "Y", "1", " 1", "1", 686, 687}),
    [](const testing::TestParamInfo<DestinationCase>& param) { return std::string(param.param.name); });

class AccessValidationTables : public AccessValidation, public testing::Test {};

TEST_F(AccessValidationTables, EmptyTablesPass) { EXPECT_FALSE(Controllo_dati(tables, texts)); }

TEST_F(AccessValidationTables, MessageNamesTableAndRow) {
  Fill(AppBACnetIP);
  tables.read[2].NumByte = "256";
  EXPECT_EQ(Controllo_dati(tables, texts)->text, "Error in Read, row 3!! NByte must be between 0 and 255");
  Fill(AppBACnetIP);
  tables.write[1].Object_Type = "BitString Value";
  tables.write[1].Data_Type = "Bit String";
  tables.write[1].NumByte = "121";
  EXPECT_EQ(Controllo_dati(tables, texts)->text, "Error in Write, row 2!! NByte must be between 0 and 120");
  Fill(AppBACnetIP);
  tables.write[0].Object_Type = "Positive Integer Value";
  EXPECT_EQ(Controllo_dati(tables, texts)->text,
            "Error in Write, row 1!! Data Type is not correct. Aspected Data Type is Unsigned Int");
}

TEST_F(AccessValidationTables, TextsComeFromTheGivenTable) {
  texts.Set(637, "Errore in lettura, riga ");
  texts.Set(643, ": NByte fuori campo");
  texts.Set(646, "Errore in scrittura, riga ");
  texts.Set(654, ": NByte tra 0 e ");
  Fill(AppBACnetIP);
  tables.read[2].NumByte = "256";
  EXPECT_EQ(Controllo_dati(tables, texts)->text, "Errore in lettura, riga 3: NByte fuori campo");
  Fill(AppBACnetIP);
  tables.write[0].NumByte = "256";
  EXPECT_EQ(Controllo_dati(tables, texts)->text, "Errore in scrittura, riga 1: NByte tra 0 e 255");
}

TEST_F(AccessValidationTables, ReadFaultsComeBeforeWriteFaults) {
  Fill(AppBACnetIP);
  tables.write[0].Instance = "x";
  tables.read[2].Instance = "x";
  EXPECT_EQ(Controllo_dati(tables, texts)->slot, 641);
  tables.read[2].Instance = "1";
  EXPECT_EQ(Controllo_dati(tables, texts)->slot, 650);
}

TEST_F(AccessValidationTables, RowsAfterTheTableEndAreNeverChecked) {
  Fill(AppBACnetIP);
  tables.read[1].IP_Address_Slave_ID = "  ";
  tables.read[2].Object_Type = "x";
  tables.write[0].IP_Address_Slave_ID = "";
  tables.write[1].Instance = "x";
  tables.read[511].IP_Address_Slave_ID = "bad";
  EXPECT_FALSE(Controllo_dati(tables, texts));
}

TEST_F(AccessValidationTables, OtherBACnetTypesEndTheTableAtTheFirstEmptyObjectType) {
  Fill(2);
  tables.read[0].IP_Address_Slave_ID = "";
  tables.read[1].Object_Type = " ";
  tables.read[2].Instance = "x";
  EXPECT_FALSE(Controllo_dati(tables, texts));
  tables.read[0].Instance = "x";
  EXPECT_EQ(Controllo_dati(tables, texts)->slot, 641);
}

struct DestAddCase {
  const char* values;
  int numByte;
  int readSlot;  // 0: passes
  int writeSlot;
};

class AccessDestAdd : public testing::TestWithParam<DestAddCase> {};

TEST_P(AccessDestAdd, GivesTheSlotOfTheTable) {
  const DestAddCase& c = GetParam();
  auto expected = [](int slot) { return slot == 0 ? std::nullopt : std::optional<int>(slot); };
  EXPECT_EQ(Check_Dest_Add(c.values, c.numByte, AccessTable::Read), expected(c.readSlot));
  EXPECT_EQ(Check_Dest_Add(c.values, c.numByte, AccessTable::Write), expected(c.writeSlot));
}

INSTANTIATE_TEST_SUITE_P(AccessBoth, AccessDestAdd,
                         testing::Values(DestAddCase{"7", 1, 0, 0}, DestAddCase{" 1 , 2 , ", 2, 0, 0},
                                         DestAddCase{"", 1, 688, 689}, DestAddCase{",", 1, 682, 683},
                                         DestAddCase{"1,2", 1, 684, 685}, DestAddCase{"1", 2, 688, 689},
                                         DestAddCase{"1;2", 2, 682, 683}, DestAddCase{"1,2,x", 1, 684, 685}));

}  // namespace
}  // namespace rudoridavu
