/*
 * Checks how the access tables are read from and written to their XML file, using real files in a
 * temporary folder. Reading takes two files: ParGen.xml gives the BACnet type, and the access file
 * gives the rows. The result holds the tables, a load state with its error text, and a flag for a
 * notice about the type. Writing stops each table at its first row without a key, and the type
 * decides which field that is, so the type held in the tables affects what reaches the file.
 */
#include <gtest/gtest.h>

#include "bacnet/AccessTablesFile.h"
#include "support/AccessRowFixtures.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

constexpr const char* kParGenIP = "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>";

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  // Moves on by one character after each match, so overlapping matches would count too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A row element with the key and any further attributes, written as a hand-made file would hold it.
std::string ReadRowElement(const std::string& key, const std::string& more = "") {
  // Both texts go in as they are: they must already be valid inside XML, and further attributes
  // must begin with a blank.
  return "<row IP_Address_Slave_ID=\"" + key + "\" Object_Type=\"Analog Input\"" + more + "/>";
}

BACnet_Read_Row FilledReadRow(const std::string& key) {
  BACnet_Read_Row row = test::ValidReadRow();
  row.IP_Address_Slave_ID = key;
  return row;
}

class AccessTablesFile : public testing::Test {
 protected:
  // Gives each test a readable type, so no notice is raised; the access file is left for the test
  // to create.
  AccessTablesFile() { test::WriteFile(parGenPath, kParGenIP); }

  AccessTablesFileRead Read(std::string_view xml) {
    test::WriteFile(accessPath, xml);
    return ReadAccessTablesFile(parGenPath, accessPath);
  }

  // Must stay above the two paths: members are initialised in this order and both paths are built
  // from the folder.
  test::TempFolder folder;
  std::string parGenPath = folder / "ParGen.xml";
  std::string accessPath = folder / "BACnet_Master_Access.xml";
};

TEST_F(AccessTablesFile, MissingFileGivesResetRowsThatWriteAsEmptySections) {
  // Nothing has written the access file yet, so only ParGen.xml exists here.
  AccessTablesFileRead read = ReadAccessTablesFile(parGenPath, accessPath);
  EXPECT_EQ(read.load.state, FileState::Missing);
  EXPECT_FALSE(read.bacnetTypeNotice);
  ASSERT_EQ(read.tables.read.size(), kTableRows);
  ASSERT_EQ(read.tables.write.size(), kTableRows);
  for (const BACnet_Read_Row& row : read.tables.read) EXPECT_EQ(row, BACnet_Read_Row{});
  for (const BACnet_Write_Row& row : read.tables.write) EXPECT_EQ(row, BACnet_Write_Row{});
  // A reset row is enabled yet has no address, so the write below ends both tables at row 0 and no
  // row element appears.
  EXPECT_EQ(read.tables.read.front().Enable, "Y");

  std::string error;
  ASSERT_TRUE(WriteAccessTables(accessPath, read.tables, error)) << error;
  EXPECT_EQ(test::ReadFile(accessPath),
            "<BACnet_Master_Access><BACnet_Read/><BACnet_Write/></BACnet_Master_Access><!--SW_VERSION = 1.202-->");
}

TEST_F(AccessTablesFile, MissingAttributeTakesItsOwnDefaultOnly) {
  AccessTablesFileRead read = Read(
      "<BACnet_Master_Access><BACnet_Read><row Enable=\"N\" IP_Address_Slave_ID=\"10.0.0.1\" PollTime=\"500\"/>"
      "</BACnet_Read><BACnet_Write><row OnCMD=\"Y\"/></BACnet_Write></BACnet_Master_Access>");
  const BACnet_Read_Row& row = read.tables.read[0];
  EXPECT_EQ(row.Swap, "N");
  EXPECT_EQ(row.Enable_Destination, "N");
  EXPECT_EQ(row.FloatToInt, "N");
  EXPECT_EQ(row.Enable, "N");
  EXPECT_EQ(row.IP_Address_Slave_ID, "10.0.0.1");
  EXPECT_EQ(row.PollTime, "500");
  EXPECT_EQ(row.Object_Type, "");
  const BACnet_Write_Row& write = read.tables.write[0];
  EXPECT_EQ(write.Enable, "Y");
  EXPECT_EQ(write.OnCMD, "Y");
  // These N values are for attributes missing from a row element. A row of new tables that no
  // element filled has these flags empty instead, as the test of the attribute order shows.
  for (const std::string* flag :
       {&write.Enable_Destination, &write.OnChange, &write.OnTimer, &write.Swap, &write.IntToFloat}) {
    EXPECT_EQ(*flag, "N");
  }
  // No element stands for this row, so it keeps the reset values.
  EXPECT_EQ(read.tables.read[1], BACnet_Read_Row{});
}

TEST_F(AccessTablesFile, ValuesAreTakenAsTheyStand) {
  // Blanks, letter case and the sign and zero of -07 must come through untouched; only XML escapes
  // are resolved, the numeric one into the UTF-8 bytes C3 A9.
  AccessTablesFileRead read = Read(
      "<BACnet_Master_Access><BACnet_Read><row Enable=\" y \" IP_Address_Slave_ID=\"  \" Instance=\"-07\" "
      "Swap=\"\" Mnemonic=\"caf&#233; &amp; &quot;bar&quot;\"/></BACnet_Read></BACnet_Master_Access>");
  const BACnet_Read_Row& row = read.tables.read[0];
  EXPECT_EQ(row.Enable, " y ");
  EXPECT_EQ(row.IP_Address_Slave_ID, "  ");
  EXPECT_EQ(row.Instance, "-07");
  EXPECT_EQ(row.Swap, "") << "an empty attribute is not a missing one";
  EXPECT_EQ(row.Mnemonic, "caf\xC3\xA9 & \"bar\"");
}

TEST_F(AccessTablesFile, EachElementChildIsTheNextRowWhateverItsName) {
  // The comment, the loose text and the processing instruction take up no row, so the three
  // elements land in rows 0, 1 and 2.
  AccessTablesFileRead read = Read("<BACnet_Master_Access>\n <BACnet_Read>\n  " + ReadRowElement("1.1.1.1") +
                                   "\n  <!-- kept -->\n  "
                                   "<item IP_Address_Slave_ID=\"2.2.2.2\"/>text<?pi x?>" +
                                   ReadRowElement("3.3.3.3") + "\n </BACnet_Read>\n</BACnet_Master_Access>");
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.tables.read[0].IP_Address_Slave_ID, "1.1.1.1");
  EXPECT_EQ(read.tables.read[1].IP_Address_Slave_ID, "2.2.2.2");
  EXPECT_EQ(read.tables.read[2].IP_Address_Slave_ID, "3.3.3.3");
  EXPECT_EQ(read.tables.read[3], BACnet_Read_Row{});
}

TEST_F(AccessTablesFile, RowsBeyondTheTableEndAreReadButNotWritten) {
  std::string rows;
  // The third key is a single blank, which ends the table just as an empty one does. All six rows
  // are read, but only the first two are written.
  for (const char* key : {"1.1.1.1", "1.1.1.2", " ", "1.1.1.4", "1.1.1.5", "1.1.1.6"}) rows += ReadRowElement(key);
  AccessTablesFileRead read =
      Read("<BACnet_Master_Access><BACnet_Read>" + rows + "</BACnet_Read></BACnet_Master_Access>");
  EXPECT_EQ(read.tables.read[5].IP_Address_Slave_ID, "1.1.1.6");

  std::string text = AccessTablesText(read.tables);
  EXPECT_EQ(Count(text, "<row "), 2u);
  EXPECT_NE(text.find("1.1.1.2"), std::string::npos);
  EXPECT_EQ(text.find("1.1.1.4"), std::string::npos);
}

TEST_F(AccessTablesFile, OtherBACnetTypesEndTheTableAtTheFirstEmptyObjectType) {
  AccessTables tables;
  // With this type the address is no key: read row 1 has one but no object type, so it ends the
  // table. Write row 0 ends its table for the same reason, which leaves an empty section.
  tables.App_BACnet_Type = 2;
  tables.read[0].Object_Type = "Analog Input";
  tables.read[1].IP_Address_Slave_ID = "1.1.1.1";
  tables.write[0].IP_Address_Slave_ID = "1.1.1.1";
  std::string text = AccessTablesText(tables);
  EXPECT_EQ(Count(text, "<row "), 1u);
  EXPECT_NE(text.find("<BACnet_Write/>"), std::string::npos);
}

TEST_F(AccessTablesFile, AtMost512RowsAreReadAndWritten) {
  std::string rows;
  // The number in each address is the row's place in the file, so a last address ending in 512
  // proves that the first 512 rows were kept and the other 88 dropped.
  for (int i = 1; i <= 600; ++i) rows += ReadRowElement("10.0.0." + std::to_string(i));
  AccessTablesFileRead read = Read("<BACnet_Master_Access><BACnet_Read>" + rows + "</BACnet_Read><BACnet_Write>" +
                                   rows + "</BACnet_Write></BACnet_Master_Access>");
  ASSERT_EQ(read.tables.read.size(), kTableRows);
  EXPECT_EQ(read.tables.read.back().IP_Address_Slave_ID, "10.0.0.512");
  EXPECT_EQ(read.tables.write.back().IP_Address_Slave_ID, "10.0.0.512");

  // Row 513 is added in memory, past the reader's limit, so this checks the writer's own limit:
  // 512 rows from each table, 1024 in all.
  read.tables.read.push_back(FilledReadRow("10.0.0.513"));
  EXPECT_EQ(Count(AccessTablesText(read.tables), "<row "), 2 * kTableRows);
}

TEST_F(AccessTablesFile, ReadingWhatWasWrittenWritesTheSameBytes) {
  AccessTables tables;
  tables.App_BACnet_Type = 1;
  tables.read[0] = FilledReadRow("12");
  // The literal is split because a hex escape takes in every hex digit after it: an e directly
  // behind \x99 or \xA9 would become part of the escape.
  tables.read[0].Mnemonic =
      "Temp\xC3\xA9rature \"d\xE2\x80\x99"
      "entr\xC3\xA9"
      "e\" & <sortie> 'x'";
  tables.read[1] = FilledReadRow("13");
  tables.read[1].Enable = "N";
  // An empty flag must come back empty and not turn into the default N.
  tables.read[1].Swap = "";
  tables.read[1].MultiplicationFactor = "0,5";
  // XML parsers that follow the standard turn a raw tab or line break in an attribute into a
  // blank, so this text returns unchanged only if both are written as escapes.
  tables.read[1].Mnemonic = "tab\there\nline  two  ";
  BACnet_Write_Row& write = tables.write[0];
  // Blanks around a key do not make it empty, and they must be written as they stand.
  write.IP_Address_Slave_ID = " 7 ";
  write.Object_Type = "Analog Output";
  write.Data_Type = "Real";
  write.Destination_Length = "M3";
  write.Destination_Address = "1, 2 ,3";
  write.Mnemonic = "\xE6\xB8\xA9\xE5\xBA\xA6";

  std::string error;
  ASSERT_TRUE(WriteAccessTables(accessPath, tables, error)) << error;
  const std::string first = test::ReadFile(accessPath);
  AccessTablesFileRead read = ReadAccessTablesFile(parGenPath, accessPath);
  ASSERT_EQ(read.load.state, FileState::Loaded) << read.load.error;
  EXPECT_EQ(read.tables.read[0], tables.read[0]);
  EXPECT_EQ(read.tables.read[1], tables.read[1]);
  EXPECT_EQ(read.tables.write[0], tables.write[0]);

  // The access file does not hold the type, and reading took 0 from the fixture's ParGen.xml. It
  // is set back to 1 so that both writes start from equal tables.
  read.tables.App_BACnet_Type = tables.App_BACnet_Type;
  ASSERT_TRUE(WriteAccessTables(accessPath, read.tables, error)) << error;
  EXPECT_EQ(test::ReadFile(accessPath), first);
  // The last match must begin exactly its own length before the end, so nothing may follow the
  // version comment, not even a line break.
  EXPECT_EQ(first.rfind("</BACnet_Master_Access><!--SW_VERSION = 1.202-->"),
            first.size() - std::string("</BACnet_Master_Access><!--SW_VERSION = 1.202-->").size());
}

TEST_F(AccessTablesFile, EveryAttributeIsWrittenInTableOrder) {
  AccessTables tables;
  tables.read[0] = FilledReadRow("1.2.3.4");
  tables.write[0].IP_Address_Slave_ID = "1.2.3.4";
  std::string text = AccessTablesText(tables);
  // Each search text is a whole element, so a missing, extra or reordered attribute makes it fail.
  // The write row has only its address set, which shows that empty fields are written as empty
  // attributes and not left out.
  EXPECT_NE(text.find("<row Enable=\"Y\" IP_Address_Slave_ID=\"1.2.3.4\" Object_Type=\"Analog Input\" Instance=\"1\" "
                      "Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"N\" Destination_Network=\"\" "
                      "Destination_Length=\"\" Destination_Address=\"\" PollTime=\"1000\" MaxError=\"3\" Position=\"\" "
                      "StartBit=\"\" Swap=\"N\" FloatToInt=\"N\" MultiplicationFactor=\"\" Mnemonic=\"\"/>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<row Enable=\"Y\" IP_Address_Slave_ID=\"1.2.3.4\" Object_Type=\"\" Data_Type=\"\" Instance=\"\" "
                      "Property=\"\" Priority=\"\" NumByte=\"\" Enable_Destination=\"\" Destination_Network=\"\" "
                      "Destination_Length=\"\" Destination_Address=\"\" OnChange=\"\" OnCMD=\"\" OnTimer=\"\" "
                      "PollTime=\"\" MaxError=\"\" Position=\"\" StartBit=\"\" Swap=\"\" IntToFloat=\"\" "
                      "MultiplicationFactor=\"\" Mnemonic=\"\"/>"),
            std::string::npos)
      << text;
}

TEST_F(AccessTablesFile, MalformedFileFailsWithPathAndPosition) {
  // The row is never closed, so the section's end tag on the second line does not match.
  AccessTablesFileRead read = Read("<BACnet_Master_Access>\n<BACnet_Read><row Enable=\"Y\"></BACnet_Read>");
  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find(accessPath), std::string::npos) << read.load.error;
  EXPECT_NE(read.load.error.find("line 2"), std::string::npos) << read.load.error;
  // A failed read leaves reset rows, with nothing kept from the part before the error, and does
  // not touch the file.
  EXPECT_EQ(read.tables.read[0], BACnet_Read_Row{});
  EXPECT_EQ(test::ReadFile(accessPath), "<BACnet_Master_Access>\n<BACnet_Read><row Enable=\"Y\"></BACnet_Read>");
}

TEST_F(AccessTablesFile, MissingSectionReadsAsAnEmptyTable) {
  // The root's name is not checked, and one section can be missing without affecting the other.
  AccessTablesFileRead read =
      Read("<Other><BACnet_Write><row IP_Address_Slave_ID=\"1.2.3.4\"/></BACnet_Write></Other>");
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.tables.read[0], BACnet_Read_Row{});
  EXPECT_EQ(read.tables.write[0].IP_Address_Slave_ID, "1.2.3.4");
}

TEST_F(AccessTablesFile, DeclarationBeforeTheRootIsSkipped) {
  AccessTablesFileRead read = Read("<?xml version=\"1.0\"?><BACnet_Master_Access><BACnet_Read>" +
                                   ReadRowElement("1.2.3.4") + "</BACnet_Read></BACnet_Master_Access>");
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.tables.read[0].IP_Address_Slave_ID, "1.2.3.4");
}

TEST_F(AccessTablesFile, WriteIntoAMissingFolderFailsWithAReason) {
  std::string error;
  // The writer does not create folders; it returns false and puts the reason in the error text.
  EXPECT_FALSE(WriteAccessTables(folder / "no/such/BACnet_Master_Access.xml", AccessTables{}, error));
  EXPECT_FALSE(error.empty());
}

struct TypeCase {
  const char* name;
  const char* parGen;  // nullptr: no ParGen.xml
  int type;
  // Whether the read must ask for the notice about the type.
  bool notice;
};

// Lets a failed test print the case's name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TypeCase& c) { return out << c.name; }

// Has its own folder and writes no ParGen.xml up front, which the case without that file needs.
class AccessTablesBACnetType : public testing::TestWithParam<TypeCase> {
 protected:
  test::TempFolder folder;
};

TEST_P(AccessTablesBACnetType, ComesFromParGenOrNeedsTheNotice) {
  const TypeCase& c = GetParam();
  if (c.parGen != nullptr) test::WriteFile(folder / "ParGen.xml", c.parGen);
  // The access file is the same in every case, so a difference in the result can only come from
  // ParGen.xml.
  test::WriteFile(folder / "BACnet_Master_Access.xml",
                  "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"9\"/></BACnet_Read>"
                  "</BACnet_Master_Access>");
  AccessTablesFileRead read = ReadAccessTablesFile(folder / "ParGen.xml", folder / "BACnet_Master_Access.xml");
  EXPECT_EQ(read.tables.App_BACnet_Type, c.type);
  EXPECT_EQ(read.bacnetTypeNotice, c.notice);
  EXPECT_EQ(read.load.state, FileState::Loaded) << "the tables are read whatever ParGen.xml holds";
  EXPECT_EQ(read.tables.read[0].IP_Address_Slave_ID, "9");
}

// The notice depends on finding the element, not on its value. A text that is no plain number,
// such as MSTP or a 1 between blanks, gives type 0 without a notice. A missing or malformed file,
// or an element that is absent or not directly under the root, gives type 0 with one. A number is
// taken as it is, even 5. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AccessTablesFile, AccessTablesBACnetType,
    testing::Values(
        TypeCase{"Missing", nullptr, 0, true},
        TypeCase{"MSTP", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1, false},
        TypeCase{"OtherNumber", "<Par_Gen><BACnet_Master_Type>5</BACnet_Master_Type></Par_Gen>", 5, false},
        TypeCase{"NotANumber", "<Par_Gen><BACnet_Master_Type>MSTP</BACnet_Master_Type></Par_Gen>", 0, false},
        TypeCase{"Blanks", "<Par_Gen><BACnet_Master_Type> 1 </BACnet_Master_Type></Par_Gen>", 0, false},
        TypeCase{"EmptyElement", "<Par_Gen><BACnet_Master_Type/></Par_Gen>", 0, false},
        TypeCase{"NoElement", "<Par_Gen><BACnet_Master_IP1>1</BACnet_Master_IP1></Par_Gen>", 0, true},
        TypeCase{"ElementNotUnderTheRoot",
                 "<Par_Gen><Inner><BACnet_Master_Type>1</BACnet_Master_Type></Inner></Par_Gen>", 0, true},
        TypeCase{"Malformed", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>", 0, true},
        TypeCase{"DeclarationFirst",
                 "<?xml version=\"1.0\"?><Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1, false}),
    [](const testing::TestParamInfo<TypeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
