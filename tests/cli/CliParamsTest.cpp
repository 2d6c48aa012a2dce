#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using nlohmann::json;
using test::RunCli;

class CliParams : public testing::Test {
 protected:
  test::TempFolder project;
  std::string parGen = project / "ParGen.xml";
};

TEST_F(CliParams, ShowPrintsTheFortyDefaultsInFileOrder) {
  test::CliRun run = RunCli({"params", "show", project.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  json settings = json::parse(run.out);
  ASSERT_EQ(settings.size(), 40u);
  EXPECT_EQ(settings["BACnet_Master_Port"], "47808");
  EXPECT_EQ(settings["Modbus_TCP_Slave_IP4"], "11");
  EXPECT_EQ(run.out.find("\"BACnet_Master_Type\""), 1u);
  EXPECT_LT(run.out.find("BACnet_Master_Ser_Dev_Instance"), run.out.find("Modbus_TCP_Slave_IP1"));
}

TEST_F(CliParams, SetWritesOnlyWhenTheChecksPass) {
  test::CliRun ok = RunCli({"params", "set", project.path(), "BACnet_Master_IP4=20", "BACnet_Master_EN_GAT=1"});
  ASSERT_EQ(ok.exitCode, 0) << ok.err;
  json shown = json::parse(RunCli({"params", "show", project.path()}).out);
  EXPECT_EQ(shown["BACnet_Master_IP4"], "20");
  EXPECT_EQ(shown["BACnet_Master_EN_GAT"], "1");

  const std::string before = test::ReadFile(parGen);
  test::CliRun refused = RunCli({"params", "set", project.path(), "Modbus_TCP_Slave_Port=47808"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000 and 47808\n");
  EXPECT_EQ(test::ReadFile(parGen), before);
}

TEST_F(CliParams, UnknownNameOrBadListValueIsAUsageError) {
  EXPECT_EQ(RunCli({"params", "set", project.path(), "Nonsense=1"}).exitCode, 64);
  EXPECT_EQ(RunCli({"params", "set", project.path(), "BACnet_Master_Port"}).exitCode, 64);
  EXPECT_EQ(RunCli({"params", "set", project.path(), "BACnet_Master_EN_GAT=yes"}).exitCode, 64);
  EXPECT_EQ(RunCli({"params", "set", project.path(), "BACnet_Master_Type=ip"}).exitCode, 64);
  EXPECT_FALSE(FileExists(parGen));
}

TEST_F(CliParams, MalformedFileIsReportedAndNeverOverwritten) {
  const std::string broken = "<Par_Gen><BACnet_Master_Port>1</Par_Gen>";
  test::WriteFile(parGen, broken);
  test::CliRun show = RunCli({"params", "show", project.path()});
  EXPECT_EQ(show.exitCode, 2);
  EXPECT_NE(show.err.find(parGen), std::string::npos);
  EXPECT_EQ(RunCli({"params", "set", project.path(), "BACnet_Master_Port=47809"}).exitCode, 2);
  EXPECT_EQ(RunCli({"validate", project.path()}).exitCode, 2);
  EXPECT_EQ(test::ReadFile(parGen), broken);
}

TEST_F(CliParams, ValidateIsSilentWhenEverythingPassesAndPrintsTheFirstFault) {
  test::CliRun clean = RunCli({"validate", project.path()});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");
  test::WriteFile(parGen, "<Par_Gen><BACnet_Master_IP_Device_Name>My Device</BACnet_Master_IP_Device_Name></Par_Gen>");
  test::CliRun fault = RunCli({"validate", project.path()});
  EXPECT_EQ(fault.exitCode, 1);
  EXPECT_EQ(fault.out.rfind("Error BACnet!! Device Name", 0), 0u) << fault.out;
}

TEST_F(CliParams, LanguageFileChangesTheMessage) {
  test::WriteFile(project / "it.lng", "STR437 = Porta BACnet errata");
  test::CliRun run = RunCli({"--language-file", project / "it.lng", "params", "set", project.path(),
                             "BACnet_Master_Port=10000"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "Porta BACnet errata\n");
}

}  // namespace
}  // namespace rudoridavu
