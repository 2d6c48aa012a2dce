#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "i18n/AddedTexts.h"
#include "i18n/StringTable.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

const std::string kFixtures = RUDORIDAVU_FIXTURES;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PrintedOutput {
  const char* name;
  std::vector<std::string> arguments;
  std::string expectedFile;  // the bytes the command printed when it built the whole document first
};

class CliJsonOutput : public testing::TestWithParam<PrintedOutput> {};

TEST_P(CliJsonOutput, PrintsTheSameBytesAsTheWholeDocument) {
  const test::CliRun run = test::RunCli(GetParam().arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, FileText(GetParam().expectedFile));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CliJsonOutput,
                         testing::Values(PrintedOutput{"EdeList",
                                                       {"ede", "list", kFixtures + "/ede/plant.csv"},
                                                       kFixtures + "/ede/plant.list.json"},
                                         PrintedOutput{"EdeListOfOddTexts",
                                                       {"ede", "list", kFixtures + "/ede/odd-texts.csv"},
                                                       kFixtures + "/ede/odd-texts.list.json"},
                                         PrintedOutput{"TablesShow",
                                                       {"tables", "show",
                                                        std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/sample"},
                                                       kFixtures + "/tables/sample.show.json"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CliJsonOutput, StringsPrintTheSameBytesAsTheWholeDocument) {
  StringTable texts;
  texts.LoadDefaultTexts();
  nlohmann::ordered_json messages = nlohmann::ordered_json::object();
  for (const AddedText& message : AddedTexts()) messages[message.key] = texts[message.id];
  const nlohmann::ordered_json document{{"language", "English"}, {"strings", texts.Texts()}, {"messages", messages}};

  const test::CliRun run = test::RunCli({"strings"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace
}  // namespace rudoridavu
