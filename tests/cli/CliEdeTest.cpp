#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

#include "support/FolderSnapshot.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using nlohmann::json;
using test::RunCli;

const std::string kPlantEde = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
const std::string kTwoDevicesEde = std::string(RUDORIDAVU_FIXTURES) + "/ede/two_devices.csv";
const std::string kSample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";

TEST(CliEdeList, PrintsTheListedObjectsWithTheirInitialSelection) {
  test::CliRun run = RunCli({"ede", "list", kPlantEde});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  json listing = json::parse(run.out);
  EXPECT_EQ(listing["melcohit"], false);
  EXPECT_EQ(listing["separator"], ";");
  ASSERT_EQ(listing["objects"].size(), 5u) << "the device object is not listed";
  const json& ai = listing["objects"][0];
  EXPECT_EQ(ai.size(), 32u);
  EXPECT_EQ(ai["object_name"], "AI_1");
  EXPECT_EQ(ai["object_type"], 0);
  EXPECT_EQ(ai["object_instance"], 1);
  EXPECT_EQ(ai["device_obj_instance"], 4001);
  EXPECT_EQ(ai["support_COV"], true);
  EXPECT_EQ(ai["commandable"], false);
  EXPECT_EQ(ai["import"], true);
  EXPECT_EQ(ai["read"], true);
  EXPECT_EQ(ai["write"], false);
  EXPECT_EQ(ai["unit_code"], "62");
  std::vector<bool> writes;
  for (const json& object : listing["objects"]) writes.push_back(object["write"]);
  EXPECT_EQ(writes, (std::vector<bool>{false, true, false, false, true}));
}

TEST(CliEdeList, PrintsTheDevicesOfTheListedObjectsLast) {
  struct Case {
    const std::string& file;
    json devices;
  };
  const Case cases[] = {
      {kPlantEde, json::parse(R"([{"instance": 4001, "name": "AHU1", "objects": 5}])")},
      {kTwoDevicesEde,
       json::parse(
           R"([{"instance": 10, "name": "Boiler", "objects": 3}, {"instance": 12, "name": "Pumps", "objects": 3}])")},
  };
  for (const Case& c : cases) {
    test::CliRun run = RunCli({"ede", "list", c.file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json listing = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ((--listing.end()).key(), "devices");
    EXPECT_EQ(json(listing["devices"]), c.devices) << c.file;
  }
}

TEST(CliEdeList, MissingFileIsAFileError) {
  test::CliRun run = RunCli({"ede", "list", "/nonexistent/plant.csv"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("plant.csv"), std::string::npos);
}

// Within the cap, a file of objects that do not fit in the memory there is is refused, not ended by the system.
TEST(CliEdeList, AFileWhoseObjectsDoNotFitInMemoryIsRefusedWithAMessage) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "no address-space limit can be set under the address sanitizer";
  test::TempFolder folder;
  const std::string path = folder / "huge.csv";
  std::string text = "#mandatory;mandatory\n# titles\n";
  for (int i = 0; i < 2000000; ++i) text += ";;;0;\n";  // two million analog inputs: some 430 MB of records
  test::WriteFile(path, text);
  const test::CliRun run = test::RunCliWithAddressSpace(300 * 1024, {"ede", "list", path});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("cannot read " + path + ": not enough memory for its objects"), std::string::npos) << run.err;
}

// A file past the cap is refused by its size before it is read, by both
// commands that read one; nothing is written.
TEST(CliEde, AFileLargerThanTheCapIsRefusedBeforeItIsRead) {
  test::TempFolder folder;
  const std::string project = folder / "Project";
  std::filesystem::copy(kSample, project, std::filesystem::copy_options::recursive);
  const std::string path = folder / "large.csv";
  test::WriteFile(path, test::ReadFile(kPlantEde));
  std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
  const test::FolderSnapshot before = test::TakeSnapshot(project);
  const std::vector<std::string> commands[] = {
      {"ede", "list", path},
      {"ede", "import", project, path, "--address", "192.168.0.30"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[1]);
    const test::CliRun run = RunCli(command);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "Cannot list " + path + ": it holds more than the 64 MB an EDE file may hold.\n");
    EXPECT_EQ(test::TakeSnapshot(project), before);
  }
}

// A device that never ends is read no further than the cap, then refused: it
// neither grows without end nor runs the memory out.
TEST(CliEdeList, AnEndlessDeviceIsRefusedAtTheCap) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "no address-space limit can be set under the address sanitizer";
  const test::CliRun run = test::RunCliWithAddressSpace(300 * 1024, {"ede", "list", "/dev/zero"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(run.err, "Cannot list /dev/zero: it holds more than the 64 MB an EDE file may hold.\n");
}

// A FIFO no program writes to reads at once, as the empty file it is.
TEST(CliEdeList, AFifoWithoutAWriterListsAsAnEmptyFile) {
  test::TempFolder folder;
  test::WriteFile(folder / "empty.csv", "");
  test::MakeFifo(folder / "fifo.csv");
  const test::CliRun empty = RunCli({"ede", "list", folder / "empty.csv"});
  const test::CliRun fifo = RunCli({"ede", "list", folder / "fifo.csv"});
  EXPECT_EQ(fifo.exitCode, empty.exitCode);
  EXPECT_EQ(fifo.out, empty.out);
  std::string emptyErr = empty.err;
  if (const auto at = emptyErr.find("empty.csv"); at != std::string::npos) emptyErr.replace(at, 9, "fifo.csv");
  EXPECT_EQ(fifo.err, emptyErr);
}

TEST(CliEdeList, ReadsAFileFromAPipe) {
  const test::CliRun piped = test::RunCliWithInput(test::ReadFile(kPlantEde), {"ede", "list", "/dev/stdin"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, RunCli({"ede", "list", kPlantEde}).out);
}

// A Melcohit line that ends early gives its object the columns it has; the warning says so.
TEST(CliEdeList, AShortMelcohitLineIsReadAsFarAsItGoesAndNamed) {
  struct Case {
    const char* line;
    json fields;  // of the line's object
  };
  const Case cases[] = {
      {"K1;1;AI_1;0;1;Room;0;x;-10;10;N;200;0;300;0;Y;N;Y;1000;2000;Y;N;8",
       {{"PositionRead", "200"}, {"OnChange", true}, {"PollTimeRead", "1000"}, {"Priority", "8"}, {"IP_Address", ""}}},
      {"K1;1;AI_1;0;1;Room;0;x;-10;10;N;200;0;300;0;Y",
       {{"PositionRead", "200"}, {"OnChange", true}, {"PollTimeRead", ""}, {"Priority", ""}, {"IP_Address", ""}}},
  };
  test::TempFolder folder;
  const std::string file = folder / "melcohit.csv";
  for (const Case& c : cases) {
    test::WriteFile(file,
                    std::string("PROJECT_NAME;Plant\nV;1\nT;1\nAUTHOR_OF_LAST_CHANGE;Melcohit\nL;2\n\n"
                                "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n# keyname;columns\n") +
                        c.line + "\n");
    const test::CliRun run = RunCli({"ede", "list", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err,
              "warning: These lines of the Melcohit EDE file end before the converter's last column, the device "
              "address: 9. Their objects are read from the columns the lines have; a column a line lacks is left "
              "empty, and an object without an address takes the one given for the import.\n");
    const json object = json::parse(run.out)["objects"][0];
    for (const auto& [key, value] : c.fields.items()) EXPECT_EQ(object[key], value) << c.line << " " << key;
  }
}

class CliEdeImport : public testing::Test {
 protected:
  CliEdeImport() { std::filesystem::copy(kSample, project.path(), std::filesystem::copy_options::recursive); }
  test::TempFolder project;
  std::string access = project / "BACnet_Master_Access.xml";
};

TEST_F(CliEdeImport, PlacesTheObjectsAfterTheRowsAlreadyPresent) {
  test::CliRun run = RunCli({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0.30"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(json::parse(run.out), (json{{"read_added", 5}, {"write_added", 2}}));

  json tables = json::parse(RunCli({"tables", "show", project.path()}).out);
  ASSERT_EQ(tables["read"].size(), 9u);
  ASSERT_EQ(tables["write"].size(), 4u);
  EXPECT_EQ(tables["read"][0]["Mnemonic"], "Supply air temperature") << "existing rows stay first";
  const json& first = tables["read"][4];
  EXPECT_EQ(first["IP_Address_Slave_ID"], "192.168.0.30");
  EXPECT_EQ(first["Object_Type"], "Analog Input");
  EXPECT_EQ(first["Position"], "12");
  EXPECT_EQ(first["Mnemonic"], "AI_1 - Room");
  EXPECT_EQ(tables["write"][2]["Data_Type"], "Real");
  EXPECT_EQ(tables["write"][2]["Position"], "105");
  EXPECT_EQ(RunCli({"validate", project.path()}).exitCode, 0);
}

TEST_F(CliEdeImport, AFileOfTwoDevicesImportsOnlyTheDeviceNamed) {
  const std::string before = test::ReadFile(access);
  struct Refusal {
    std::vector<std::string> extra;
    std::string message;
  };
  const Refusal refusals[] = {
      {{},
       kTwoDevicesEde +
           " lists the objects of 2 devices: 10 – Boiler (3 objects); 12 – Pumps (3 objects). Name the one to "
           "import with --device; nothing was imported.\n"},
      {{"--device", "11"},
       kTwoDevicesEde + " lists no object of device 11 (its devices: 10 – Boiler (3 objects); 12 – Pumps (3 "
                        "objects)); nothing was imported.\n"},
      {{"--device", "AHU"}, ""},
  };
  for (const Refusal& r : refusals) {
    std::vector<std::string> args = {"ede", "import", project.path(), kTwoDevicesEde, "--address", "192.168.0.12"};
    args.insert(args.end(), r.extra.begin(), r.extra.end());
    test::CliRun run = RunCli(args);
    EXPECT_NE(run.exitCode, 0);
    if (!r.message.empty()) {
      EXPECT_EQ(run.err, r.message);
    }
    EXPECT_EQ(test::ReadFile(access), before);
  }

  test::CliRun run =
      RunCli({"ede", "import", project.path(), kTwoDevicesEde, "--address", "192.168.0.12", "--device", "12"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(json::parse(run.out), (json{{"read_added", 3}, {"write_added", 1}}));
  json tables = json::parse(RunCli({"tables", "show", project.path()}).out);
  ASSERT_EQ(tables["read"].size(), 7u);
  EXPECT_EQ(tables["read"][4]["Mnemonic"], "Pump_Run - Pump running");
  EXPECT_EQ(tables["read"][6]["Mnemonic"], "Outdoor - Outdoor temperature");
  EXPECT_EQ(tables["write"][2]["Mnemonic"], "Pump_Power - Pump power");
}

// 4194303 (the wildcard) and -7 are no device: not offered, and imported with the device chosen.
TEST_F(CliEdeImport, AnInstanceOutsideTheDeviceRangeIsNoDevice) {
  const std::string ede = std::string(RUDORIDAVU_FIXTURES) + "/ede/no_device_instances.csv";
  const test::CliRun list = RunCli({"ede", "list", ede});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(json::parse(list.out)["devices"],
            json::parse(R"([{"instance": 10, "name": "Boiler", "objects": 3}, {"instance": 12, "name": "Pumps", )"
                        R"("objects": 3}])"));

  const test::CliRun wildcard =
      RunCli({"ede", "import", project.path(), ede, "--address", "192.168.0.12", "--device", "4194303"});
  EXPECT_EQ(wildcard.exitCode, 1) << "not a device of the file";
  const test::CliRun pumps =
      RunCli({"ede", "import", project.path(), ede, "--address", "192.168.0.12", "--device", "12"});
  ASSERT_EQ(pumps.exitCode, 0) << pumps.out << pumps.err;
  EXPECT_EQ(json::parse(pumps.out), (json{{"read_added", 3}, {"write_added", 0}}));
  const json read = json::parse(RunCli({"tables", "show", project.path()}).out)["read"];
  ASSERT_EQ(read.size(), 7u);
  EXPECT_EQ(read[5]["Mnemonic"], "Any_Temp - Wildcard device instance");
  EXPECT_EQ(read[6]["Mnemonic"], "Odd_Temp - Negative device instance");
}

TEST_F(CliEdeImport, MelcohitObjectsWithoutTheirOwnAddressTakeTheTypedOne) {
  // Its lines end before the address column, or leave it empty.
  const std::string ede = std::string(RUDORIDAVU_FIXTURES) + "/ede/melcohit-no-address.csv";
  test::CliRun run = RunCli({"ede", "import", project.path(), ede, "--address", "192.168.0.30"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(json::parse(run.out), (json{{"read_added", 3}, {"write_added", 2}}));

  json tables = json::parse(RunCli({"tables", "show", project.path()}).out);
  ASSERT_EQ(tables["read"].size(), 7u) << "every row reported added is in the file";
  ASSERT_EQ(tables["write"].size(), 4u);
  for (const json& row : {tables["read"][4], tables["read"][6], tables["write"][3]}) {
    EXPECT_EQ(row["IP_Address_Slave_ID"], "192.168.0.30");
  }
  EXPECT_EQ(tables["read"][5]["Position"], "204") << "the other Melcohit columns still place the rows";
}

TEST_F(CliEdeImport, IntegrityRoundsPositionsToWholeRegisters) {
  ASSERT_EQ(RunCli({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0.30", "--integrity"}).exitCode,
            0);
  json tables = json::parse(RunCli({"tables", "show", project.path()}).out);
  EXPECT_EQ(tables["write"][2]["Position"], "106");
  EXPECT_EQ(tables["read"][7]["Position"], "22") << "a 1-byte value before it is rounded up to a whole register";
}

TEST_F(CliEdeImport, RefusedAddressNeverWritesEvenWithForce) {
  const std::string before = test::ReadFile(access);
  for (bool force : {false, true}) {
    test::CliRun run = force ? RunCli({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0", "--force"})
                             : RunCli({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Error!! IP Address is not correct\n");
  }
  EXPECT_EQ(test::ReadFile(access), before);
}

TEST_F(CliEdeImport, TablesThatFailTheirChecksAreWrittenOnlyWithForce) {
  // A bit-string object is placed with 999 bytes, which the checks refuse.
  test::TempFolder ede;
  std::string text = test::ReadFile(kPlantEde);
  text += "AHU1_BS1;4001;Alarms;39;9;Alarm bits;;;;;;;;;;\r\n";
  test::WriteFile(ede / "bits.csv", text);
  const std::string before = test::ReadFile(access);

  test::CliRun refused = RunCli({"ede", "import", project.path(), ede / "bits.csv", "--address", "192.168.0.30"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "Error in Read, row 10!! NByte must be between 0 and 255\n");
  EXPECT_EQ(test::ReadFile(access), before);

  test::CliRun forced =
      RunCli({"ede", "import", project.path(), ede / "bits.csv", "--address", "192.168.0.30", "--force"});
  EXPECT_EQ(forced.exitCode, 0);
  EXPECT_NE(forced.err.find("row 10!! NByte"), std::string::npos);
  EXPECT_EQ(json::parse(RunCli({"tables", "show", project.path()}).out)["read"].size(), 10u);
}

TEST_F(CliEdeImport, ObjectsThatDoNotFitAreRefusedWhole) {
  test::TempFolder ede;
  std::string text = test::ReadFile(kPlantEde);
  for (int i = 0; i < 510; ++i) text += "X;4001;AI;0;" + std::to_string(100 + i) + ";d;;;;;;;;;;\r\n";
  test::WriteFile(ede / "big.csv", text);
  const std::string before = test::ReadFile(access);
  test::CliRun run = RunCli({"ede", "import", project.path(), ede / "big.csv", "--address", "192.168.0.30"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("515 rows in the read table"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadFile(access), before);
}

// Control characters in an object's texts, a NUL among them, are left out of its row.
TEST_F(CliEdeImport, ControlCharactersInTheTextsAreLeftOutOfTheRows) {
  struct Case {
    std::string name;
    std::string description;
    std::string mnemonic;
  };
  const Case cases[] = {
      {std::string("Pu\0mp", 5), std::string("De\0sc\0", 7), "Pump - Desc"},
      {"Pu\x01mp", "De\x1Fsc", "Pump - Desc"},
      {std::string("\0Fan", 4),
       "\x7F"
       "Run\tning",
       "Fan - \x7FRun\tning"},
  };
  test::TempFolder ede;
  std::string text = test::ReadFile(kPlantEde);
  text.resize(text.find("AHU1_AI1"));  // the title lines
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    text += "K" + std::to_string(i) + ";4001;" + cases[i].name + ";0;" + std::to_string(i + 1) + ";" +
            cases[i].description + ";;;;;;;;;;\r\n";
  }
  test::WriteFile(ede / "controls.csv", text);
  const test::CliRun run = RunCli({"ede", "import", project.path(), ede / "controls.csv", "--address", "192.168.0.30"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const json read = json::parse(RunCli({"tables", "show", project.path()}).out)["read"];
  ASSERT_EQ(read.size(), 4 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(read[4 + i]["Mnemonic"], cases[i].mnemonic) << i;
}

// Files with no object the converter can read or write: import refuses them and
// writes nothing; list prints its empty list and says the same as a warning.
TEST_F(CliEdeImport, AFileThatListsNoObjectIsRefusedAndListedWithAWarning) {
  test::TempFolder files;
  std::mt19937 random(20260412);
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>(random() & 0xFF);
  test::WriteFile(files / "names.csv", "Name,Address\nPump,1\n");
  test::WriteFile(files / "noise.csv", noise);
  test::WriteFile(files / "empty.csv", "");
  test::MakeFifo(files / "fifo.csv");
  const std::string nothingToImport[] = {files / "names.csv", files / "noise.csv", "/etc/passwd", files / "empty.csv",
                                         files / "fifo.csv"};
  const test::FolderSnapshot before = test::TakeSnapshot(project.path());
  for (const std::string& file : nothingToImport) {
    SCOPED_TRACE(file);
    const std::string message = file +
                                " lists no object that the converter can read or write. Nothing can be "
                                "imported from it.\n";
    const test::CliRun import = RunCli({"ede", "import", project.path(), file, "--address", "192.168.0.30"});
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_EQ(import.out, "");
    EXPECT_EQ(import.err, message);
    EXPECT_EQ(test::TakeSnapshot(project.path()), before);

    const test::CliRun list = RunCli({"ede", "list", file});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(json::parse(list.out)["objects"], json::array());
    EXPECT_EQ(list.err, "warning: " + message);
  }
}

}  // namespace
}  // namespace rudoridavu
