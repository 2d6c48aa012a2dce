#include <gtest/gtest.h>

#include "bacnet/BACnetNames.h"

namespace rudoridavu {
namespace {

TEST(BACnetNames, EveryNameLeadsToItsCodeAndBack) {
  for (const ObjectTypeName& type : ObjectTypeNames()) {
    EXPECT_EQ(ObjectTypeCode(type.name), type.code) << type.name;
    EXPECT_EQ(Get_ObjType_EDE(type.code), type.name);
    EXPECT_EQ(Get_DataType_EDE(type.code), DataTypeNameOf(type.presentValueDataType));
    EXPECT_EQ(Get_NumByte_EDE(type.code), type.valueSize);
  }
  for (const PropertyName& property : PropertyNames()) EXPECT_EQ(PropertyCode(property.name), property.code);
  for (const DataTypeName& type : DataTypeNames()) EXPECT_EQ(DataTypeCode(type.name), type.code);
}

struct DataTypeNameCase {
  int code;
  const char* name;
};

class DataTypeByCode : public testing::TestWithParam<DataTypeNameCase> {};

TEST_P(DataTypeByCode, GivesTheDisplayNameOrNothing) { EXPECT_EQ(DataTypeNameOf(GetParam().code), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(BACnetNames, DataTypeByCode,
                         testing::Values(DataTypeNameCase{kDataNull, "Null"}, DataTypeNameCase{kDataReal, "Real"},
                                         DataTypeNameCase{kDataEnumerated, "Enumerated"},
                                         DataTypeNameCase{kDataObjectId, "Object ID"}, DataTypeNameCase{-1, ""},
                                         DataTypeNameCase{13, ""}),
                         [](const testing::TestParamInfo<DataTypeNameCase>& caseInfo) {
                           return caseInfo.param.code < 0 ? std::string("Minus") + std::to_string(-caseInfo.param.code)
                                                          : "Code" + std::to_string(caseInfo.param.code);
                         });

TEST(BACnetNames, PresentValueDataTypeOfATypeIsLookedUpByItsCode) {
  EXPECT_EQ(Get_DataType_EDE(kLargeAnalogValue), "Double");
  EXPECT_EQ(Get_DataType_EDE(kBitStringValue), "Bit String");
  EXPECT_EQ(Get_DataType_EDE(kDevice), "Null");
}

TEST(BACnetNames, ListsHoldTheOfferedNamesInListOrder) {
  std::vector<std::string> read = ReadObjectTypeList();
  ASSERT_EQ(read.size(), 16u);
  EXPECT_EQ(read.front(), "Accumulator");
  EXPECT_EQ(read.back(), "BitString Value");
  std::vector<std::string> write = WriteObjectTypeList();
  ASSERT_EQ(write.size(), 12u);
  EXPECT_EQ(write.front(), "Multi-State Output");
  EXPECT_EQ(write[2], "Analog Output");
  EXPECT_EQ(ReadPropertyList().size(), 11u);
  EXPECT_EQ(WritePropertyList(), (std::vector<std::string>{"Present Value (85)", "Mode (160)"}));
  EXPECT_EQ(DataTypeList().size(), 13u);
  EXPECT_EQ(DataTypeList()[12], "Object ID");
}

struct LookupCase {
  int (*lookup)(std::string_view);
  const char* text;
  int code;
};

class NameLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(NameLookup, TrimsIgnoresCaseAndTakesNumbersAsTheyAllow) {
  EXPECT_EQ(GetParam().lookup(GetParam().text), GetParam().code) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NameLookup,
    testing::Values(LookupCase{ObjectTypeCode, "  analog output ", 1},
                    LookupCase{ObjectTypeCode, "Multi-State Value", 19},
                    LookupCase{ObjectTypeCode, "Multi State Value", 0}, LookupCase{ObjectTypeCode, "130", 130},
                    LookupCase{ObjectTypeCode, " 130 ", 130}, LookupCase{ObjectTypeCode, "x", 0},
                    LookupCase{PropertyCode, "present value (85)", 85}, LookupCase{PropertyCode, "Mode (160)", 160},
                    LookupCase{PropertyCode, "1000", 1000}, LookupCase{PropertyCode, "Mode", 0},
                    LookupCase{PropertyCode, "Present Value", 0}, LookupCase{DataTypeCode, "object id", 12},
                    LookupCase{DataTypeCode, "4", 0}, LookupCase{DataTypeCode, " real ", 4}));

TEST(BACnetNames, UnknownCodesGiveTheFallbacks) {
  EXPECT_EQ(Get_ObjType_EDE(48), "Positive Integer Value");
  EXPECT_EQ(Get_ObjType_EDE(6), "");
  EXPECT_EQ(Get_DataType_EDE(46), "Double");
  EXPECT_EQ(Get_DataType_EDE(8), "Null");
  EXPECT_EQ(Get_NumByte_EDE(21), 2);
  EXPECT_EQ(Get_NumByte_EDE(100), 4);
}

}  // namespace
}  // namespace rudoridavu
