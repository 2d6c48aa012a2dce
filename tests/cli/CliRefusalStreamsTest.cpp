#include <gtest/gtest.h>

#include <filesystem>

#include "support/FolderSnapshot.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

const std::string kPlantEde = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
const std::string kTwoDevicesEde = std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv";
const std::string kSample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";

// A script that reads a command's JSON must never find a refusal's text in
// its place: the refusal goes to standard error, standard output stays empty,
// and nothing is written. validate alone keeps its fault on standard output.
class RefusalStreams : public testing::Test {
 protected:
  RefusalStreams() {
    std::filesystem::copy(kSample, project, std::filesystem::copy_options::recursive);
    test::MakeFolders(app);
    std::string plant = test::ReadFile(kPlantEde);
    // A bit-string object is placed with 999 bytes, which the table checks refuse.
    test::WriteFile(root / "bits.csv", plant + "AHU1_BS1;4001;Alarms;39;9;Alarm bits;;;;;;;;;;\r\n");
    for (int i = 0; i < 510; ++i) plant += "X;4001;AI;0;" + std::to_string(100 + i) + ";d;;;;;;;;;;\r\n";
    test::WriteFile(root / "big.csv", plant);
  }

  test::TempFolder root;
  const std::string project = root / "Site";
  const std::string app = root / "App";
};

TEST_F(RefusalStreams, GoToStandardErrorAndWriteNothing) {
  struct Case {
    std::vector<std::string> command;
    std::string message;  // the whole of standard error
  };
  const Case cases[] = {
      {{"params", "set", project, "BACnet_Master_Port=70000"},
       "Error!! BACnet_Master_Port must be a whole number between 0 and 65535\n"},
      {{"params", "set", project, "Modbus_TCP_Slave_Port=47808"},
       "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000 and 47808\n"},
      {{"ede", "import", project, kPlantEde, "--address", "192.168.0"}, "Error!! IP Address is not correct\n"},
      {{"ede", "import", project, kTwoDevicesEde, "--address", "192.168.0.12"},
       kTwoDevicesEde + " lists the objects of 2 devices: 10 – Boiler (3 objects); 12 – Pumps (3 objects). Name the " +
           "one to import with --device; nothing was imported.\n"},
      {{"ede", "import", project, root / "bits.csv", "--address", "192.168.0.30"},
       "Error in Read, row 10!! NByte must be between 0 and 255\n"},
      {{"ede", "import", project, root / "big.csv", "--address", "192.168.0.30"},
       "The EDE import needs 515 rows in the read table, but only 508 rows are free there; nothing was imported.\n"},
      {{"job", project, "--app-dir", app, "--ip", "192.168.2"}, "Error!!! Check the Ip Address\n"},
  };
  for (const Case& c : cases) {
    const test::FolderSnapshot before = test::TakeSnapshot(root.path());
    const test::CliRun run = test::RunCli(c.command);
    const std::string shown = c.command[0] + " " + c.command[1];
    EXPECT_EQ(run.exitCode, 1) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err, c.message) << shown;
    EXPECT_EQ(test::TakeSnapshot(root.path()), before) << shown;
  }
}

TEST_F(RefusalStreams, ValidateKeepsItsFaultOnStandardOutput) {
  test::WriteFile(project + "/ParGen.xml", "<Par_Gen><BACnet_Master_Port>10000</BACnet_Master_Port></Par_Gen>");
  const test::CliRun run = test::RunCli({"validate", project});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "Error BACnet!! PORT must be between 0 and 65535 and different from 10000\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace rudoridavu
