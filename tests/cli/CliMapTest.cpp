#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using nlohmann::json;
using test::RunCli;

const std::string kSample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";

class MapOfProject : public testing::Test {
 protected:
  MapOfProject() { std::filesystem::copy(kSample, project.path(), std::filesystem::copy_options::recursive); }
  // Moves the sample's second read row onto the last two bytes of the first.
  void OverlapTheFirstRows() {
    std::string access = test::ReadFile(project / "BACnet_Master_Access.xml");
    access.replace(access.find("Position=\"4\""), 12, "Position=\"2\"");
    access.replace(access.find("Supply air temperature"), 22, "Supply &quot;air&quot;, temperature");
    test::WriteFile(project / "BACnet_Master_Access.xml", access);
  }
  test::TempFolder project;
};

TEST_F(MapOfProject, SampleIsPlacedWithoutFindings) {
  test::CliRun run = RunCli({"map", project.path()});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  json map = json::parse(run.out);
  EXPECT_EQ(map["findings"], json::array());
  ASSERT_EQ(map["read"].size(), 4u);
  ASSERT_EQ(map["write"].size(), 2u);
  EXPECT_EQ(map["read"][1], (json{{"row", 2},
                                  {"position", 4},
                                  {"num_byte", 2},
                                  {"start_bit", 0},
                                  {"first_register", 2},
                                  {"last_register", 2},
                                  {"address", "192.168.0.20"},
                                  {"object_type", "Analog Input"},
                                  {"object_instance", "2"},
                                  {"property", "Present Value (85)"},
                                  {"data_type", ""},
                                  {"mnemonic", "Return air temperature x10"},
                                  {"flags", "FloatToInt"}}));
  EXPECT_EQ(map["write"][0]["data_type"], "Real");
  EXPECT_EQ(map["write"][0]["first_register"], 50);
}

TEST_F(MapOfProject, SampleAsCsvListsReadThenWriteRows) {
  test::CliRun run = RunCli({"map", project.path(), "--format", "csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "table,row,position,num_byte,start_bit,first_register,last_register,address,object_type,object_instance,"
            "property,data_type,mnemonic,flags\r\n"
            "read,1,0,4,0,0,1,192.168.0.20,Analog Input,1,Present Value (85),,Supply air temperature,\r\n"
            "read,2,4,2,0,2,2,192.168.0.20,Analog Input,2,Present Value (85),,Return air temperature x10,FloatToInt\r\n"
            "read,3,6,1,0,3,3,192.168.0.21,Binary Input,7,Present Value (85),,Fan running,\r\n"
            "read,4,8,4,0,4,5,192.168.0.21,Multi-State Value,3,Present Value (85),,Operating mode,\r\n"
            "write,1,100,4,0,50,51,192.168.0.21,Analog Value,5,Present Value (85),Real,Temperature set point,\r\n"
            "write,2,104,1,0,52,52,192.168.0.21,Binary Output,2,Present Value (85),Enumerated,Fan command,\r\n");
}

TEST_F(MapOfProject, OverlapIsAFindingAndAValidateWarning) {
  OverlapTheFirstRows();
  test::CliRun run = RunCli({"map", project.path()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  json map = json::parse(run.out);
  EXPECT_EQ(map["findings"], (json::array({{{"kind", "overlap"},
                                            {"table", "read"},
                                            {"rows", {1, 2}},
                                            {"message", "Rows 1 and 2 of the read table share bytes 2 to 3."}}})));

  test::CliRun csv = RunCli({"map", project.path(), "--format", "csv"});
  EXPECT_EQ(csv.exitCode, 1);
  EXPECT_NE(csv.out.find(",\"Supply \"\"air\"\", temperature\",\r\n"), std::string::npos) << csv.out;

  test::CliRun validate = RunCli({"validate", project.path()});
  EXPECT_EQ(validate.exitCode, 0) << validate.out;
  EXPECT_EQ(validate.err, "warning: Rows 1 and 2 of the read table share bytes 2 to 3.\n");
}

TEST_F(MapOfProject, MissingFolderIsAFileError) { EXPECT_EQ(RunCli({"map", project / "nowhere"}).exitCode, 2); }

}  // namespace
}  // namespace rudoridavu
