/*
 * Checks the way of the communication parameters from ParGen.xml into memory and back. ReadParGen
 * gives a load state and a set of parameters in which elements that are absent have their
 * defaults; ParGenText builds the XML, and WriteParGen puts it on disk. The reading tests write
 * small XML texts to a temporary file and look at single values, while the writing tests inspect
 * the text or read it back. The list of baud rates is checked at the end.
 */
#include <gtest/gtest.h>

#include "comm/ParGenFile.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

class ParGenFileRead : public testing::Test {
 protected:
  // Stands before path because the initialiser of path uses it.
  test::TempFolder folder;
  std::string path = folder / "ParGen.xml";
  // Replaces whatever an earlier call wrote to the same path, so one test can read several texts
  // in turn.
  ParGenRead Read(std::string_view xml) {
    test::WriteFile(path, xml);
    return ReadParGen(path);
  }
};

TEST_F(ParGenFileRead, MissingFileGivesEveryDefault) {
  // Nothing has been written to path yet. A missing file is a state of its own, different from a
  // failed read, and still gives a usable set of parameters.
  ParGenRead read = ReadParGen(path);
  EXPECT_EQ(read.load.state, FileState::Missing);
  const CommunicationParameters& p = read.parameters;
  EXPECT_EQ(p[BACnet_Master_Type], "0");
  EXPECT_EQ(p[BACnet_Master_IP4], "10");
  EXPECT_EQ(p[BACnet_Master_SM4], "0");
  EXPECT_EQ(p[BACnet_Master_EN_GAT], "0");
  EXPECT_EQ(p[BACnet_Master_GAT4], "1");
  EXPECT_EQ(p[BACnet_Master_Port], "47808");
  EXPECT_EQ(p[BACnet_Master_IP_Device_Name], "devicename1");
  EXPECT_EQ(p[BACnet_Master_TimeOut_Polling], "2000");
  EXPECT_EQ(p[BACnet_Master_Send_IAm], "0");
  EXPECT_EQ(p[BACnet_Master_Ser_Baud], "0");
  EXPECT_EQ(p[BACnet_Master_Ser_Max_Master], "1");
  EXPECT_EQ(p[BACnet_Master_Ser_Max_Info_Frames], "1");
  EXPECT_EQ(p[Modbus_TCP_Slave_IP4], "11");
  EXPECT_EQ(p[Modbus_TCP_Slave_Port], "502");
}

TEST_F(ParGenFileRead, EachValueFormHasItsOwnReading) {
  // A switch is on only for the exact text "1": "Y" and " 1" both give "0". A list falls back to
  // "0" for text that is no number, but keeps a number outside the list, such as type 5. Text
  // fields keep even the blanks around the value.
  ParGenRead read = Read(
      "<Par_Gen><BACnet_Master_EN_GAT>Y</BACnet_Master_EN_GAT><Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"
      "<BACnet_Master_Ser_Baud>abc</BACnet_Master_Ser_Baud><BACnet_Master_Ser_Par>2</BACnet_Master_Ser_Par>"
      "<BACnet_Master_Type>5</BACnet_Master_Type><BACnet_Master_Port> 47808 </BACnet_Master_Port>"
      "<BACnet_Master_IP_Device_Name></BACnet_Master_IP_Device_Name></Par_Gen>");
  const CommunicationParameters& p = read.parameters;
  EXPECT_EQ(p[BACnet_Master_EN_GAT], "0");
  EXPECT_EQ(p[Modbus_TCP_Slave_EN_GAT], "1");
  EXPECT_EQ(p[BACnet_Master_Ser_Baud], "0");
  EXPECT_EQ(p[BACnet_Master_Ser_Par], "2");
  EXPECT_EQ(p[BACnet_Master_Type], "5");
  EXPECT_EQ(p[BACnet_Master_Port], " 47808 ");
  EXPECT_EQ(p[BACnet_Master_IP_Device_Name], "") << "an empty element is not the default";
  EXPECT_EQ(
      Read("<Par_Gen><BACnet_Master_Ser_Baud>8</BACnet_Master_Ser_Baud></Par_Gen>").parameters[BACnet_Master_Ser_Baud],
      "8");
  EXPECT_EQ(Read("<Par_Gen><BACnet_Master_EN_GAT> 1</BACnet_Master_EN_GAT></Par_Gen>").parameters[BACnet_Master_EN_GAT],
            "0");
}

TEST_F(ParGenFileRead, OneMissingElementTakesOnlyItsOwnDefault) {
  CommunicationParameters written = CommunicationParameters::Defaults();
  // Moves each value off its default: "0" becomes "1", and "502" becomes "5029". A default found
  // in the result can then only come from the reader.
  for (std::string& value : written.values) value = value == "0" ? "1" : value + "9";
  written[BACnet_Master_Type] = "1";
  std::string text = ParGenText(written);
  // The port is the last element, so cutting the text where it starts and closing the root again
  // removes this one setting and the comment after the root.
  std::string without = text.substr(0, text.find("<Modbus_TCP_Slave_Port>")) + "</Par_Gen>";
  CommunicationParameters read = Read(without).parameters;
  CommunicationParameters expected = written;
  expected[Modbus_TCP_Slave_Port] = "502";
  EXPECT_EQ(read, expected);
}

TEST_F(ParGenFileRead, ReorderedAndExtraElementsReadTheSame) {
  CommunicationParameters canonical =
      Read(
          "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type><BACnet_Master_IP1>10</BACnet_Master_IP1>"
          "<Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>")
          .parameters;
  // Differs from the first text in the name of the root, the order, an unknown element and a
  // second IP1. Equal results mean that elements are found by name and that the first of two wins:
  // 10, not 99.
  CommunicationParameters shuffled =
      Read(
          "<Other><Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port><Unknown>x</Unknown>"
          "<BACnet_Master_IP1>10</BACnet_Master_IP1><BACnet_Master_Type>1</BACnet_Master_Type>"
          "<BACnet_Master_IP1>99</BACnet_Master_IP1></Other>")
          .parameters;
  EXPECT_EQ(canonical, shuffled);
}

TEST_F(ParGenFileRead, MalformedFileIsAFailureWithPathAndPosition) {
  // The closing tag lacks its last letter and stands on the second line, which is the position the
  // message has to give.
  ParGenRead read = Read("<Par_Gen>\n<BACnet_Master_Type>1</BACnet_Master_Typ>\n</Par_Gen>");
  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find(path), std::string::npos);
  EXPECT_NE(read.load.error.find("line 2"), std::string::npos) << read.load.error;
}

TEST(ParGenFileWrite, WritesRootCommentAndFortyElementsInOrder) {
  std::string text = ParGenText(CommunicationParameters::Defaults());
  EXPECT_EQ(text.rfind("<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type><BACnet_Master_IP1>192<", 0), 0u) << text;
  EXPECT_NE(text.find("</Par_Gen><!--SW_VERSION = 1.202-->"), std::string::npos) << text;
  // Each search starts at the previous hit, so an element standing before its predecessor would
  // not be found. This proves the order as well as the presence.
  std::size_t at = 0;
  for (const CommSettingInfo& info : CommSettings()) {
    std::size_t found = text.find(std::string("<") + info.element + ">", at);
    ASSERT_NE(found, std::string::npos) << info.element;
    at = found;
  }
  EXPECT_EQ(text.find('\n'), std::string::npos) << "no indentation";
}

TEST(ParGenFileWrite, AnyTypedTextComesBackUnchanged) {
  test::TempFolder folder;
  CommunicationParameters written = CommunicationParameters::Defaults();
  const char* texts[] = {"nom\xC3\xA9 \xE2\x82\xAC", "  ",  "",     "<&>\"'", " lead", "trail ", "a\tb",
                         "\xF0\x9F\x98\x80",         "]]>", "&amp;"};
  // Each text goes to the next setting of the Text form. Lists and switches are skipped, since
  // they are brought into a fixed form on writing and could not come back unchanged.
  int slot = 0;
  for (const char* text : texts) {
    while (CommSettings()[slot].form != ValueForm::Text) ++slot;
    written.values[slot++] = text;
  }
  written[BACnet_Master_Ser_Device_Name] = "\xE6\x97\xA5\xE6\x9C\xAC";
  std::string error;
  ASSERT_TRUE(WriteParGen(folder / "ParGen.xml", written, error)) << error;
  CommunicationParameters read = ReadParGen(folder / "ParGen.xml").parameters;
  // Compared one by one, so that a failure names the element that changed.
  for (int i = 0; i < kCommSettingCount; ++i) EXPECT_EQ(read.values[i], written.values[i]) << CommSettings()[i].element;
}

TEST(ParGenFileWrite, ListsAndSwitchesAreWrittenInTheirStoredForm) {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  // Neither value is valid for its form. The writer replaces both by "0", as the reader would, so
  // the file does not carry them on.
  parameters[BACnet_Master_Type] = "x";
  parameters[BACnet_Master_EN_GAT] = "yes";
  std::string text = ParGenText(parameters);
  EXPECT_NE(text.find("<BACnet_Master_Type>0</BACnet_Master_Type>"), std::string::npos);
  EXPECT_NE(text.find("<BACnet_Master_EN_GAT>0</BACnet_Master_EN_GAT>"), std::string::npos);
}

}  // namespace
}  // namespace rudoridavu

namespace rudoridavu {
namespace {

// Every entry holds its rate twice, as text and as number, and the two must not drift apart.
TEST(BaudList, EachRateTextIsItsNumber) {
  for (const BaudRateChoice& rate : kBaudRates) EXPECT_EQ(rate.text, std::to_string(rate.bitsPerSecond));
}

}  // namespace
}  // namespace rudoridavu
