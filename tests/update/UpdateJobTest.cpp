/*
 * Compares the XML text of an update job with an expected tree that is put together here from
 * tables, once for each setting of the four boxes, and then checks the job's paths, its writing
 * and the search for missing input files. Flatten turns the parsed text into lines in document
 * order, and ExpectedTree builds lines of the same form, so one vector comparison covers names,
 * texts and order. Short entries such as "b2:1:0" pick a row of Operations() and supply the two
 * texts that vary from case to case. The tree tests do not need the folders in kMaster and
 * kProject to exist; the tests that write files use temporary folders.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "BuildSettings.h"
#include "support/TempFolder.h"
#include "update/UpdateJob.h"

namespace rudoridavu {
namespace {

const std::string kMaster = "/app/MASTER";
const std::string kProject = "/app/PROJECTS/Plant";

// What distinguishes one operation of the job.
struct ExpectedOperation {
  std::string file;
  // Kept as text because the trees are compared as strings: "0x09000" and "0x9000" would count as
  // different.
  const char* start;
  // "1" for the two .sim images, "2" for the bank files.
  const char* bankType;
  // "1" for the standard .sim image alone; its ESP32 counterpart has "0".
  const char* writeCss;
  const char* addressCss;
  // Adds the four Ope_WID_ elements, which the two ESP32 bank files have and the standard ones
  // lack.
  bool internalData;
};

// Rows are looked up by the key that starts an entry in kJobCases; keys ending in E belong to the
// ESP32 section. The map is built on the first call and sorted by key, so the order of operations
// in a job comes from the entries and not from here.
const std::map<std::string, ExpectedOperation>& Operations() {
  static const std::map<std::string, ExpectedOperation> operations = {
      {"fw", {kMaster + "/sim40521.sim", "0x8000", "1", "1", "0x78100", false}},
      {"b2", {kProject + "/bin/bank2.bin", "0x52000", "2", "0", "0x50100", false}},
      {"b1", {kProject + "/bin/bank1.bin", "0x68000", "2", "0", "0x50100", false}},
      {"fwE", {kMaster + "/Sim40521_ESP32.sim", "0x110000", "1", "0", "0x78100", false}},
      {"b1E", {kProject + "/bin/bank1_ESP32.bin", "0x09000", "2", "0", "0x50100", true}},
      {"b2E", {kProject + "/bin/bank2_ESP32.bin", "0x310000", "2", "0", "0x50100", true}},
  };
  return operations;
}

// The tree as lines "path=text" in document order; an element with children
// gives its path alone, and anything but elements and text is named.
void Flatten(pugi::xml_node node, const std::string& parent, std::vector<std::string>& lines) {
  for (pugi::xml_node child : node.children()) {
    // Text is picked up below through its parent element, so listing it here would count it twice.
    if (child.type() == pugi::node_pcdata) continue;
    // A declaration or comment becomes a line that ExpectedTree does not contain, so a job that
    // has one fails the comparison.
    if (child.type() != pugi::node_element) {
      lines.push_back(parent + "/<node type " + std::to_string(child.type()) + ">");
      continue;
    }
    const std::string path = parent + "/" + child.name();
    // The first child decides. An element without children has a null first child, so it takes the
    // other branch and an empty Operations gives "/Ethernet_Update/Operations=", with nothing
    // after the equals sign.
    if (child.first_child().type() == pugi::node_element) {
      lines.push_back(path);
      Flatten(child, path, lines);
    } else {
      lines.push_back(path + "=" + child.text().get());
    }
  }
}

// One operation "key:R:A": R its read-back text, A its go-to-application-after text.
void AddOperation(const std::string& parent, const std::string& entry, std::vector<std::string>& lines) {
  const std::string key = entry.substr(0, entry.find(':'));
  // Counted from the end because keys differ in length, which requires R and A to be one character
  // each. In "b1E:0:1", of size 7, index 4 gives "0" and index 6 gives "1".
  const std::string readBack = entry.substr(entry.size() - 3, 1);
  const std::string after = entry.substr(entry.size() - 1);
  // An unknown key makes at() throw, so a mistyped entry fails the test instead of yielding an
  // empty row.
  const ExpectedOperation& op = Operations().at(key);
  const std::string path = parent + "/Operation";
  lines.push_back(path);
  // The order counts, as the lines are compared one by one with the document order of the job.
  const std::vector<std::pair<std::string, std::string>> children = {{"Ope_Protection_Enabled", ""},
                                                                     {"Ope_GoToBoot_Before", "0"},
                                                                     {"Ope_GoToApp_Before", "0"},
                                                                     {"Ope_IP_Address", ""},
                                                                     {"Ope_Port", "2008"},
                                                                     {"Ope_Port_Sec", "2007"},
                                                                     {"Ope_Erase_Memory", "0"},
                                                                     {"Ope_FileName", op.file},
                                                                     {"Ope_Start_Address", op.start},
                                                                     {"Ope_Memory_Type", "0"},
                                                                     {"Ope_Bank_Type", op.bankType},
                                                                     {"Ope_Read_Back", readBack},
                                                                     {"Ope_Write_CSS", op.writeCss},
                                                                     {"Ope_Address_CSS", op.addressCss},
                                                                     {"Ope_Command_CSS", "0x0B"}};
  for (const auto& [name, text] : children) lines.push_back(path + "/" + name + "=" + text);
  if (op.internalData) {
    lines.push_back(path + "/Ope_Write_Internal_Data=0");
    lines.push_back(path + "/Ope_WID_Address=0x07810");
    lines.push_back(path + "/Ope_WID_Command=0x02");
    lines.push_back(path + "/Ope_WID_Data=0x00, 0x00, 0x00, 0x01");
  }
  // Added after the optional Ope_WID_ lines because this element closes an operation with or
  // without them.
  lines.push_back(path + "/Ope_GoToApp_After=" + after);
}

// Entries are separated by blanks and keep their order. Without entries the element is still
// expected, but as an empty one, hence the "=" that Flatten writes for an element without
// children.
void AddOperations(const std::string& parent, const std::string& entries, std::vector<std::string>& lines) {
  const std::string path = parent + "/Operations";
  lines.push_back(entries.empty() ? path + "=" : path);
  std::istringstream in(entries);
  for (std::string entry; in >> entry;) AddOperation(path, entry, lines);
}

// Holds what is the same in each job; the address and the two entry lists come from the caller.
// The ESP32 section has its own Address_Protection, 0x7800 against 0x78000 at the root, and its
// own Operations, so both lists go through AddOperations with different parents.
std::vector<std::string> ExpectedTree(const std::string& ip, const std::string& standard, const std::string& esp32) {
  const std::string root = "/Ethernet_Update";
  std::vector<std::string> lines = {root,
                                    root + "/Version=1000",
                                    root + "/Title=Ruvelo - CV40521 Ethernet Update",
                                    root + "/IP_Address_Dev=" + ip,
                                    root + "/Application_Port=10000",
                                    root + "/Boot_Port=2008",
                                    root + "/Boot_Port_Sec=2007",
                                    root + "/Address_Protection=0x78000",
                                    root + "/Protections",
                                    root + "/Protections/Protection=" + build::kJobProtectionCode1,
                                    root + "/Protections/Protection=" + build::kJobProtectionCode2};
  AddOperations(root, standard, lines);
  lines.push_back(root + "/ESP32");
  lines.push_back(root + "/ESP32/Address_Protection=0x7800");
  AddOperations(root + "/ESP32", esp32, lines);
  return lines;
}

std::vector<std::string> ActualTree(const std::string& text) {
  pugi::xml_document doc;
  // Declarations and comments are dropped by pugixml's default options, so they are asked for here
  // to let Flatten report them. A parse error is recorded without stopping the test, and the
  // comparison then runs on whatever was read.
  EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments));
  std::vector<std::string> lines;
  Flatten(doc, "", lines);
  return lines;
}

// The choices stand in the order firmware, read firmware, configuration, read configuration. The
// second sets R of the .sim images and the fourth R of the banks, while A is 1 on the last entry
// of a section: {true, false, true, true} gives "fw:0:0 b2:1:0 b1:1:1". A read box has no effect
// without its write box, so {false, true, false, true} expects two empty sections. The banks run
// b2, b1 in the standard section but b1E, b2E in the ESP32 one.
struct JobCase {
  UpdateChoices choices;
  const char* standard;  // the operations of each section, "key:readBack:goToAppAfter"
  const char* esp32;
};

// Every combination of the four boxes.
const JobCase kJobCases[] = {
    {{true, true, true, true}, "fw:1:0 b2:1:0 b1:1:1", "fwE:1:0 b1E:1:0 b2E:1:1"},
    {{true, true, true, false}, "fw:1:0 b2:0:0 b1:0:1", "fwE:1:0 b1E:0:0 b2E:0:1"},
    {{true, true, false, true}, "fw:1:1", "fwE:1:1"},
    {{true, true, false, false}, "fw:1:1", "fwE:1:1"},
    {{true, false, true, true}, "fw:0:0 b2:1:0 b1:1:1", "fwE:0:0 b1E:1:0 b2E:1:1"},
    {{true, false, true, false}, "fw:0:0 b2:0:0 b1:0:1", "fwE:0:0 b1E:0:0 b2E:0:1"},
    {{true, false, false, true}, "fw:0:1", "fwE:0:1"},
    {{true, false, false, false}, "fw:0:1", "fwE:0:1"},
    {{false, true, true, true}, "b2:1:0 b1:1:1", "b1E:1:0 b2E:1:1"},
    {{false, true, true, false}, "b2:0:0 b1:0:1", "b1E:0:0 b2E:0:1"},
    {{false, true, false, true}, "", ""},
    {{false, true, false, false}, "", ""},
    {{false, false, true, true}, "b2:1:0 b1:1:1", "b1E:1:0 b2E:1:1"},
    {{false, false, true, false}, "b2:0:0 b1:0:1", "b1E:0:0 b2E:0:1"},
    {{false, false, false, true}, "", ""},
    {{false, false, false, false}, "", ""},
};

// Used as a test name, so it has to be unique and made of letters and digits: {true, false, true,
// false} gives "Firmware1ReadFirm0Conf1ReadConf0".
std::string BoxesName(const UpdateChoices& c) {
  return std::string("Firmware") + (c.CB_Firmware ? "1" : "0") + "ReadFirm" + (c.CB_Read_Firm ? "1" : "0") + "Conf" +
         (c.CB_Conf ? "1" : "0") + "ReadConf" + (c.CB_Read_Conf ? "1" : "0");
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of JobCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const JobCase& c, std::ostream* out) { *out << BoxesName(c.choices); }

class UpdateJobBoxes : public testing::TestWithParam<JobCase> {};

TEST_P(UpdateJobBoxes, WritesTheTreeOfItsOperations) {
  const JobCase& c = GetParam();
  const UpdateJob job{"192.168.2.205", kMaster, kProject, c.choices};
  EXPECT_EQ(ActualTree(UpdateJobText(job)), ExpectedTree("192.168.2.205", c.standard, c.esp32));
}

INSTANTIATE_TEST_SUITE_P(EveryCombination, UpdateJobBoxes, testing::ValuesIn(kJobCases),
                         [](const testing::TestParamInfo<JobCase>& param) { return BoxesName(param.param.choices); });

TEST(UpdateJob, StartsWithTheRootAndKeepsTheAddressAsTyped) {
  const std::string text = UpdateJobText({" 10 .0.0.x", kMaster, kProject, {}});
  // Rules out a declaration, byte order mark or blank before the root, which the parsed tree alone
  // would not fully show.
  EXPECT_TRUE(text.starts_with("<Ethernet_Update>")) << text.substr(0, 40);
  // Index 3 follows the root, Version and Title. The odd blanks and the "x" show that the job text
  // neither trims nor checks the address.
  EXPECT_EQ(ActualTree(text)[3], "/Ethernet_Update/IP_Address_Dev= 10 .0.0.x");
}

TEST(UpdateJob, ProtectionCodesAreOneByteInUpperCaseHex) {
  for (const char* code : {build::kJobProtectionCode1, build::kJobProtectionCode2}) {
    // regex_match has to cover the whole text, so "0x1f", "0x1" and "0x1FF" would all fail.
    EXPECT_TRUE(std::regex_match(code, std::regex("0x[0-9A-F]{2}"))) << code;
  }
}

TEST(UpdateJob, IsWrittenBesideTheToolReplacingTheEarlierOne) {
  test::TempFolder app;
  EXPECT_EQ(UpdateJobPath(app.path()), app / "Ethernet_Update.xml");
  EXPECT_EQ(UpdateToolPath(app.path()), app / build::kUpdateToolName);
  // An earlier job is put there first, so that appending to it or refusing to overwrite it would
  // show in the final comparison.
  test::WriteFile(UpdateJobPath(app.path()), "old job");
  const UpdateJob job{"127.0.0.1", kMaster, kProject, {false, false, true, false}};
  const Outcome written = WriteUpdateJob(UpdateJobPath(app.path()), job);
  ASSERT_TRUE(written.ok) << written.reason;
  EXPECT_EQ(test::ReadFile(UpdateJobPath(app.path())), UpdateJobText(job));
}

TEST(UpdateJob, AFolderThatIsNotThereIsAnErrorNamingThePath) {
  test::TempFolder app;
  // The folder "missing" is not created, so the write has to fail, and the reason must contain
  // this whole path.
  const std::string path = UpdateJobPath(app / "missing");
  const Outcome written = WriteUpdateJob(path, {"127.0.0.1", kMaster, kProject, {}});
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.reason.find(path), std::string::npos) << written.reason;
}

// The names are expected with the standard image first, then the ESP32 one. A folder bearing an
// image's name still counts as missing. The configuration boxes stay set although no bank files
// are made, so this also shows that banks are not reported here.
TEST(UpdateJob, MissingFirmwareImagesAreNamedOnlyWhenTheFirmwareIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> files;    // made in MASTER
    std::vector<std::string> folders;  // made in MASTER
    bool firmware;
    std::vector<std::string> missing;
  };
  const Case cases[] = {
      {"both there", {"sim40521.sim", "Sim40521_ESP32.sim"}, {}, true, {}},
      {"none there", {}, {}, true, {"sim40521.sim", "Sim40521_ESP32.sim"}},
      {"ESP32 image missing", {"sim40521.sim"}, {}, true, {"Sim40521_ESP32.sim"}},
      {"a folder is no image", {"Sim40521_ESP32.sim"}, {"sim40521.sim"}, true, {"sim40521.sim"}},
      {"firmware not written", {}, {}, false, {}},
  };
  for (const Case& c : cases) {
    test::TempFolder app;
    const std::string master = app / "MASTER";
    // Made even for cases without files, which sets an empty MASTER apart from the absent one
    // tested after the loop.
    test::MakeFolders(master);
    for (const std::string& file : c.files) test::WriteFile(master + "/" + file, "image");
    for (const std::string& folder : c.folders) test::MakeFolders(master + "/" + folder);
    const UpdateJob job{"127.0.0.1", master, app / "PROJECTS/Plant", {c.firmware, true, true, true}};
    EXPECT_EQ(MissingFirmwareImages(job), c.missing) << c.what;
  }
  // The default choices must have the firmware box set for this to hold, since with the box off
  // the expected list is empty.
  const UpdateJob noMaster{"127.0.0.1", "/no/such/MASTER", kProject, {}};
  EXPECT_EQ(MissingFirmwareImages(noMaster), std::vector<std::string>({"sim40521.sim", "Sim40521_ESP32.sim"}));
}

// Job order means bank2 before bank1 for the standard section and the reverse for ESP32, whatever
// order the files were made in.
TEST(UpdateJob, MissingBankFilesAreNamedInJobOrderOnlyWhenTheConfigurationIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // made in the configuration's bin folder
    bool configuration;
    std::vector<std::string> missing;
  };
  const Case cases[] = {
      {"all there", {"bank1.bin", "bank2.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}, true, {}},
      {"none there", {}, true, {"bank2.bin", "bank1.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}},
      {"the ESP32 banks missing", {"bank1.bin", "bank2.bin"}, true, {"bank1_ESP32.bin", "bank2_ESP32.bin"}},
      {"configuration not written", {}, false, {}},
  };
  for (const Case& c : cases) {
    test::TempFolder project;
    test::MakeFolders(project / "bin");
    for (const std::string& file : c.files) test::WriteFile(project / ("bin/" + file), "bank");
    // MASTER does not exist although the firmware box is set, so a missing .sim image must not
    // slip into the bank list.
    const UpdateJob job{"127.0.0.1", "/no/such/MASTER", project.path(), {true, true, c.configuration, true}};
    EXPECT_EQ(MissingBankFiles(job), c.missing) << c.what;
    // Checked in each case, so the folder is the same whether or not the configuration is written.
    EXPECT_EQ(BankFolder(job), project / "bin");
  }
}

}  // namespace
}  // namespace rudoridavu
