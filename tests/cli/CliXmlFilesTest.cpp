/*
 * Runs the command line program on copies of the sample configuration whose two XML files are
 * either broken or have text in front of the root. Each case starts from a fresh copy in a
 * temporary folder, rewrites ParGen.xml or BACnet_Master_Access.xml there, and judges the program
 * by its exit code, its output and the files on disk. A broken file must lead to exit code 2 and
 * stay byte for byte as it was. A prologue must not change any result, so those cases are compared
 * with the untouched sample.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/Folders.h"
#include "support/TempFolder.h"
#include "support/XmlCases.h"

namespace rudoridavu {
namespace {

using nlohmann::json;
using test::RunCli;

const std::string kSample = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample";
const std::string kPlantEde = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";

// A copy of the bundled sample configuration in a fresh folder.
class SampleCopy {
 protected:
  // Members are built before this body runs, so project already has its path here although it is
  // declared further down.
  SampleCopy() { std::filesystem::copy(kSample, project.path(), std::filesystem::copy_options::recursive); }

  // True as soon as one of the four bank files exists, so false after a refused compile means that
  // not even part of the set was written.
  bool AnyBankFile() const {
    for (const char* name : {"bank1.bin", "bank2.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}) {
      if (FileExists(project / (std::string("bin/") + name))) return true;
    }
    return false;
  }

  // Must stay above parGen and access: members are built in order of declaration, and both
  // initialisers use project.
  test::TempFolder project;
  std::string parGen = project / "ParGen.xml";
  std::string access = project / "BACnet_Master_Access.xml";
};

// SampleCopy is not a test class itself, so it combines with TestWithParam without a second
// testing::Test base. As the first base it is built first, and the files exist before anything
// else runs.
class CliMalformedFile : public SampleCopy, public testing::TestWithParam<test::MalformedXmlCase> {
 protected:
  // The reader's answer as a line of standard error.
  std::string Refusal(const std::string& path) const { return GetParam().Refusal(path) + "\n"; }
};

TEST_P(CliMalformedFile, AsParGenIsAFileErrorAndNothingIsWritten) {
  test::WriteFile(parGen, GetParam().text);
  test::CliRun compile = RunCli({"compile", project.path()});
  EXPECT_EQ(compile.exitCode, 2);
  EXPECT_EQ(compile.err, Refusal(parGen));
  EXPECT_EQ(compile.out, "");
  EXPECT_FALSE(AnyBankFile());

  EXPECT_EQ(RunCli({"validate", project.path()}).exitCode, 2);
  EXPECT_EQ(RunCli({"params", "show", project.path()}).exitCode, 2);
  // Of the commands tried here after compile, this is the one meant to change ParGen.xml.
  // Comparing the stored text afterwards shows that a failed read is not followed by a write.
  test::CliRun set = RunCli({"params", "set", project.path(), "Modbus_TCP_Slave_Port=503"});
  EXPECT_EQ(set.exitCode, 2);
  EXPECT_EQ(set.err, Refusal(parGen));
  EXPECT_EQ(test::ReadFile(parGen), GetParam().text);
}

TEST_P(CliMalformedFile, AsTheAccessTablesIsAFileErrorAndNothingIsWritten) {
  test::WriteFile(access, GetParam().text);
  test::CliRun compile = RunCli({"compile", project.path()});
  EXPECT_EQ(compile.exitCode, 2);
  EXPECT_EQ(compile.err, Refusal(access));
  EXPECT_FALSE(AnyBankFile());

  EXPECT_EQ(RunCli({"validate", project.path()}).exitCode, 2);
  test::CliRun show = RunCli({"tables", "show", project.path()});
  EXPECT_EQ(show.exitCode, 2);
  EXPECT_EQ(show.err, Refusal(access));
  // An import adds rows to the access tables, so it must give up on unreadable ones instead of
  // starting again from empty tables.
  EXPECT_EQ(RunCli({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0.30"}).exitCode, 2);
  EXPECT_EQ(test::ReadFile(access), GetParam().text);
}

// The case's own name becomes the end of the test name; GoogleTest needs these to be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Xml, CliMalformedFile, testing::ValuesIn(test::MalformedXmlCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// The sample with a prologue before the root of both project files.
class CliPrologue : public SampleCopy, public testing::TestWithParam<test::PrologueCase> {
 protected:
  // The base class has already copied the sample, and the parameter is set before the fixture is
  // built, so both files can be rewritten here.
  CliPrologue() {
    test::WriteFile(parGen, GetParam().prologue + test::ReadFile(parGen));
    test::WriteFile(access, GetParam().prologue + test::ReadFile(access));
  }

  static json Shown(std::initializer_list<std::string> arguments) {
    // The expectation does not stop the test, so a failed command is first recorded with its
    // standard error; json::parse then throws if the output is not JSON.
    test::CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
  }
};

TEST_P(CliPrologue, CompileBuildsTheSameBanksAsWithoutIt) {
  // The expected banks come from a second, unchanged copy compiled by the same program, so no bank
  // bytes have to be stored with the test.
  test::TempFolder plain;
  std::filesystem::copy(kSample, plain.path(), std::filesystem::copy_options::recursive);
  ASSERT_EQ(RunCli({"compile", plain.path()}).exitCode, 0);
  EXPECT_EQ(Shown({"compile", project.path()})["rows"], 6);
  for (const char* name : {"bank1.bin", "bank2.bin", "bank1_ESP32.bin", "bank2_ESP32.bin"}) {
    const std::string file = std::string("bin/") + name;
    EXPECT_EQ(test::ReadFile(project / file), test::ReadFile(plain / file)) << name;
  }
}

TEST_P(CliPrologue, ParamsSetKeepsTheOtherSettings) {
  json expected = Shown({"params", "show", kSample});
  // Settings are shown as JSON strings, hence "503" and not 503. The answer of the set command is
  // the whole set of parameters, so one expected document serves for it and for the later show.
  expected["Modbus_TCP_Slave_Port"] = "503";
  EXPECT_EQ(Shown({"params", "set", project.path(), "Modbus_TCP_Slave_Port=503"}), expected);
  EXPECT_EQ(Shown({"params", "show", project.path()}), expected);
  EXPECT_EQ(test::ReadFile(parGen).rfind("<Par_Gen>", 0), 0u) << "written as always, with nothing before the root";
}

TEST_P(CliPrologue, EdeImportKeepsTheRowsThatWereThere) {
  const json before = Shown({"tables", "show", kSample});
  ASSERT_EQ(Shown({"tables", "show", project.path()}), before);
  EXPECT_EQ(Shown({"ede", "import", project.path(), kPlantEde, "--address", "192.168.0.30"}),
            (json{{"read_added", 5}, {"write_added", 2}}));

  const json after = Shown({"tables", "show", project.path()});
  // The sample has four read rows and two write rows, so the import gives 4 + 5 = 9 and 2 + 2 = 4.
  // The sizes are asserted before the loops index the rows, which also show that the old rows keep
  // the first places.
  ASSERT_EQ(after["read"].size(), 9u);
  ASSERT_EQ(after["write"].size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(after["read"][i], before["read"][i]) << "read row " << i + 1;
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(after["write"][i], before["write"][i]) << "write row " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Xml, CliPrologue, testing::ValuesIn(test::PrologueCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
