/*
 * Tests creating, listing, opening and preselecting configurations, which are folders below
 * PROJECTS. The fixture starts a workspace in a temporary folder of its own, so each test begins
 * with no configuration open. CreateConfiguration and OpenConfiguration change the workspace's
 * active name and folder, while Load_Existing_Configuration reads the names from disk and
 * PreselectConfiguration matches them with the open one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Folders.h"
#include "support/TempFolder.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

class Configurations : public testing::Test {
 protected:
  Configurations() : workspace(app.path()) {
    StringTable texts;
    workspace.StartUp(texts);
  }
  // Must stay declared before workspace, whose constructor takes its path. Members are destroyed
  // in reverse, so the folder also outlives the workspace.
  test::TempFolder app;
  Workspace workspace;
};

TEST_F(Configurations, CreatingMakesAFolderWithAnEmptyBinAndOpensIt) {
  EXPECT_EQ(CreateConfiguration(workspace, "Plant A"), CreateConfigurationResult::Created);
  const std::string folder = app / "PROJECTS/Plant A";
  EXPECT_EQ(workspace.ActiveProjectName, "Plant A");
  EXPECT_EQ(workspace.ActiveProjectDir, folder);
  EXPECT_EQ(workspace.ParGenPath(), folder + "/ParGen.xml");
  // Counts the entries: bin is the one thing created, so ParGenPath names a file that is not there
  // yet.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder + "/bin"));
}

struct NameCase {
  const char* name;
  CreateConfigurationResult result;
};

class RefusedNames : public Configurations, public testing::WithParamInterface<NameCase> {};

// An existing path is reported before a bad name: "a/b" was made above and gives AlreadyExists,
// while "x/y" gives NameNotValid. Likewise ".." leads to the existing folder above PROJECTS, but
// "../outside" leads nowhere.
TEST_P(RefusedNames, AreRefusedWithTheirMessageAndChangeNothing) {
  test::MakeFolders(app / "PROJECTS/Existing");
  test::MakeFolders(app / "PROJECTS/a/b");
  EXPECT_EQ(CreateConfiguration(workspace, GetParam().name), GetParam().result);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  std::vector<std::string> listed = Load_Existing_Configuration(workspace.ProjectsDir);
  // Directory order is unspecified; sorted by bytes, "Existing" comes before "a".
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Existing", "a"}));
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNames,
                         testing::Values(NameCase{"", CreateConfigurationResult::NameEmpty},
                                         NameCase{"Existing", CreateConfigurationResult::AlreadyExists},
                                         NameCase{"a/b", CreateConfigurationResult::AlreadyExists},
                                         NameCase{"x/y", CreateConfigurationResult::NameNotValid},
                                         NameCase{"x\\y", CreateConfigurationResult::NameNotValid},
                                         NameCase{"..", CreateConfigurationResult::AlreadyExists},
                                         NameCase{"../outside", CreateConfigurationResult::NameNotValid}));

TEST_F(Configurations, NameWithOuterBlanksIsKeptAsTyped) {
  EXPECT_EQ(CreateConfiguration(workspace, " Plant "), CreateConfigurationResult::Created);
  EXPECT_TRUE(FolderExists(app / "PROJECTS/ Plant "));
  EXPECT_EQ(workspace.ActiveProjectName, " Plant ");
}

TEST_F(Configurations, NameTooLongForTheFileSystemIsRefused) {
  // 300 characters exceed the 255 that common file systems allow for one name.
  EXPECT_EQ(CreateConfiguration(workspace, std::string(300, 'x')), CreateConfigurationResult::NameNotValid);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

// The name is opened as "plant" but the choice takes the listed spelling "PLANT". The folder
// starting with a dot is left out, hence two names.
TEST_F(Configurations, OpenPreselectsTheOpenConfigurationAsListed) {
  test::MakeFolders(app / "PROJECTS/Alpha");
  test::MakeFolders(app / "PROJECTS/PLANT");
  test::MakeFolders(app / "PROJECTS/.hidden");
  OpenConfiguration(workspace, "plant");
  std::vector<std::string> listed = Load_Existing_Configuration(workspace.ProjectsDir);
  ASSERT_EQ(listed.size(), 2u);
  OpenChoice choice = PreselectConfiguration(workspace, listed);
  EXPECT_EQ(choice.Name_Conf, "PLANT");
  EXPECT_EQ(listed[choice.index], "PLANT");
}

TEST_F(Configurations, OpenWithoutAMatchPreselectsTheFirstAndEmptyListNothing) {
  EXPECT_EQ(PreselectConfiguration(workspace, {}).index, -1);
  EXPECT_EQ(PreselectConfiguration(workspace, {}).Name_Conf, "");
  OpenChoice choice = PreselectConfiguration(workspace, {"one", "two"});
  EXPECT_EQ(choice.index, 0);
  EXPECT_EQ(choice.Name_Conf, "one");
}

// The first name and the third search differ in the case of a non-ASCII letter, so they do not
// match. Whole names are compared: "Plant" finds index 2, not "Plant-1" at index 1.
TEST(SearchOpenConf, ComparesOnlyAsciiLettersWithoutCase) {
  std::vector<std::string> names = {"\xC3\xA4rger", "Plant-1", "plant"};
  EXPECT_EQ(Search_Open_Conf(names, "PLANT-1"), 1);
  EXPECT_EQ(Search_Open_Conf(names, "Plant"), 2);
  EXPECT_EQ(Search_Open_Conf(names, "\xC3\x84RGER"), -1);
  EXPECT_EQ(Search_Open_Conf(names, ""), -1);
}

TEST_F(Configurations, OpeningAnEmptyNameClosesTheConfiguration) {
  OpenConfiguration(workspace, "Plant");
  // No folder was made beforehand, so opening sets the path without requiring one.
  EXPECT_EQ(workspace.ActiveProjectDir, app / "PROJECTS/Plant");
  OpenConfiguration(workspace, "");
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(workspace.ActiveProjectName, "");
  EXPECT_EQ(workspace.ParGenPath(), "");
}

}  // namespace
}  // namespace rudoridavu
