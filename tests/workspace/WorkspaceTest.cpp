#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Folders.h"
#include "support/TempFolder.h"
#include "workspace/Workspace.h"

namespace rudoridavu {
namespace {

class WorkspaceStartUp : public testing::Test {
 protected:
  test::TempFolder app;
  StringTable texts;
  void Settings(std::string_view xml) { test::WriteFile(app / "Rudoridavu.xml", xml); }
};

TEST_F(WorkspaceStartUp, FirstRunInAnEmptyFolder) {
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  EXPECT_TRUE(report.notices.empty());
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(FolderExists(app / folder)) << folder;
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(workspace.ActiveProjectName, "");
  // No configuration, no project file: never a path at the file-system root.
  EXPECT_EQ(workspace.ParGenPath(), "");
  EXPECT_EQ(workspace.BACnetAccessPath(), "");
  EXPECT_EQ(workspace.LastIpAddress, "192.168.2.205");
  EXPECT_EQ(workspace.LanguageName, "English");
  EXPECT_FALSE(workspace.UpdateTimerWanted());
  EXPECT_EQ(workspace.EdeFilePath, app / "PROJECTS");
  EXPECT_EQ(texts[0], "Begin");

  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error)) << error;
  std::string saved = test::ReadFile(app / "Rudoridavu.xml");
  EXPECT_NE(saved.find("<enable_internet>0</enable_internet>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<enable_update>0</enable_update>"), std::string::npos);
  EXPECT_NE(saved.find("<EDE_File_Path>" + app / "PROJECTS" + "</EDE_File_Path>"), std::string::npos);
}

TEST_F(WorkspaceStartUp, RemembersAnExistingConfigurationAndTheEdeFolderFollowsIt) {
  test::MakeFolders(app / "PROJECTS/Plant A/bin");
  Settings(
      "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
      "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet>"
      "<EDE_File_Path><EDE_File_Path>  </EDE_File_Path></EDE_File_Path></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_EQ(workspace.ActiveProjectName, "Plant A");
  EXPECT_EQ(workspace.ActiveProjectDir, app / "PROJECTS/Plant A");
  EXPECT_EQ(workspace.EdeFilePath, app / "PROJECTS/Plant A");
  EXPECT_EQ(workspace.ParGenPath(), app / "PROJECTS/Plant A/ParGen.xml");
  EXPECT_EQ(workspace.BACnetAccessPath(), app / "PROJECTS/Plant A/BACnet_Master_Access.xml");
  EXPECT_EQ(workspace.ProjectFiles[19], app / "PROJECTS/Plant A/DMX_Default_Values.xml");
  EXPECT_TRUE(workspace.UpdateTimerWanted());
}

TEST_F(WorkspaceStartUp, ForgetsAConfigurationWhoseFolderIsGone) {
  Settings(
      "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
      "<EDE_File_Path><EDE_File_Path>/kept/as/read</EDE_File_Path></EDE_File_Path></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(workspace.ActiveProjectName, "");
  EXPECT_EQ(workspace.EdeFilePath, "/kept/as/read");
  EXPECT_EQ(workspace.ParGenPath(), "");
}

TEST_F(WorkspaceStartUp, ConfigurationNameThatIsAPathIsNotOpened) {
  test::MakeFolders(app / "elsewhere");
  Settings("<Conf_Settings><lastproj><projectname>../elsewhere</projectname></lastproj></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

TEST_F(WorkspaceStartUp, InternetOnWithoutUpdateKeyLeavesTheTimerOff) {
  Settings("<Conf_Settings><lastinternet><enable_internet>1</enable_internet></lastinternet></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_TRUE(workspace.InternetEnabled);
  EXPECT_FALSE(workspace.UpdateCheckEnabled);
  EXPECT_FALSE(workspace.UpdateTimerWanted());
}

TEST_F(WorkspaceStartUp, MissingLanguageFileFallsBackToEnglishAndIsSavedSo) {
  test::MakeFolders(app / "LANGUAGE");
  test::WriteFile(app / "LANGUAGE/Italiano.lng", "STR0 = Inizio");
  Settings("<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_EQ(workspace.LanguageName, "English");
  EXPECT_EQ(texts[0], "Begin");

  Settings("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
  Workspace italian(app.path());
  italian.StartUp(texts);
  EXPECT_EQ(italian.LanguageName, "Italiano");
  EXPECT_EQ(texts[0], "Inizio");
}

TEST_F(WorkspaceStartUp, MalformedSettingsFileIsSetAsideAndDefaultsUsed) {
  const std::string broken = "<Conf_Settings><lastlang><language>Italiano</lastlang>";
  Settings(broken);
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find(app / "Rudoridavu.xml"), std::string::npos) << report.notices[0];
  const std::string keptAs = "; the file was kept as " + app / "Rudoridavu.xml.bad" + " and the defaults are used";
  EXPECT_NE(report.notices[0].find(keptAs), std::string::npos) << report.notices[0];
  EXPECT_EQ(workspace.LanguageName, "English");
  EXPECT_FALSE(workspace.SettingsFileHeldBack());
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad"), broken);
  EXPECT_FALSE(FileExists(app / "Rudoridavu.xml"));

  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error));
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad"), broken) << "the save must not destroy the user's file";
  EXPECT_TRUE(FileExists(app / "Rudoridavu.xml"));
}

TEST_F(WorkspaceStartUp, EveryMalformedSettingsFileKeepsACopyOfItsOwn) {
  const std::vector<std::string> broken = {"<first", "<second", "<third"};
  for (const std::string& content : broken) {
    Settings(content);
    Workspace workspace(app.path());
    workspace.StartUp(texts);
    std::string error;
    ASSERT_TRUE(workspace.Save_Setting(error)) << error;
  }
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad"), broken[0]);
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad2"), broken[1]);
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad3"), broken[2]);
  EXPECT_NE(test::ReadFile(app / "Rudoridavu.xml").find("<Conf_Settings>"), std::string::npos);
}

TEST_F(WorkspaceStartUp, KeptCopyTakesTheFirstNameNothingHas) {
  test::MakeFolders(app / "Rudoridavu.xml.bad");
  test::WriteFile(app / "Rudoridavu.xml.bad2", "kept before");
  Settings("<broken");
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad3"), "<broken");
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad2"), "kept before");
  EXPECT_TRUE(FolderExists(app / "Rudoridavu.xml.bad"));
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find(app / "Rudoridavu.xml.bad3"), std::string::npos) << report.notices[0];
}

TEST_F(WorkspaceStartUp, MalformedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  const std::string broken = "<Conf_Settings><lastproj>";
  Settings(broken);
  StartUpOptions options;
  std::vector<std::string> tried;
  options.moveFile = [&](const std::string&, const std::string& to, std::string& error) {
    tried.push_back(to);
    error = "read-only file system";
    return MoveOutcome::Failed;
  };
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts, options);
  EXPECT_EQ(tried, std::vector<std::string>{app / "Rudoridavu.xml.bad"});
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find("; no copy of it could be kept (read-only file system), so it is left as it is and "
                                   "the defaults are used for this run"),
            std::string::npos)
      << report.notices[0];
  EXPECT_TRUE(workspace.SettingsFileHeldBack());
  EXPECT_EQ(workspace.LastIpAddress, "192.168.2.205");

  workspace.LastIpAddress = "10.1.1.1";
  std::string error;
  EXPECT_TRUE(workspace.Save_Setting(error)) << error;
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml"), broken);
  EXPECT_FALSE(FileExists(app / "Rudoridavu.xml.bad"));
}

TEST_F(WorkspaceStartUp, MalformedFileOnlyLookedAtStaysWhereItIs) {
  const std::string broken = "<Conf_Settings><lastproj>";
  Settings(broken);
  StartUpOptions options;
  options.malformedSettings = MalformedSettings::LeaveAlone;
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts, options);
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find(app / "Rudoridavu.xml"), std::string::npos);
  EXPECT_NE(report.notices[0].find("; the defaults are used"), std::string::npos) << report.notices[0];
  EXPECT_TRUE(workspace.SettingsFileHeldBack());
  std::string error;
  EXPECT_TRUE(workspace.Save_Setting(error));
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml"), broken);
  EXPECT_FALSE(FileExists(app / "Rudoridavu.xml.bad"));
}

// The settings are read before any language is loaded; their notice still speaks the language that is loaded.
TEST_F(WorkspaceStartUp, SettingsNoticeComesInTheLanguageLoaded) {
  test::MakeFolders(app / "LANGUAGE");
  test::WriteFile(app / "LANGUAGE/English.lng", "MSG_SETTINGS_KEPT_AS = %1 -> %2\n");
  Settings("<broken");
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find(" -> " + app / "Rudoridavu.xml.bad"), std::string::npos) << report.notices[0];
  EXPECT_EQ(report.notices[0].find("kept as"), std::string::npos) << report.notices[0];
}

// The EDE folder is kept in the settings for later runs, which may start from another folder.
struct RelativeCase {
  const char* appDir;       // as given, relative to the current folder
  const char* projectName;  // remembered configuration, "" for none
  const char* edeFolder;    // expected, below the current folder
};

class RelativeApplicationFolder : public testing::TestWithParam<RelativeCase> {
 protected:
  void SetUp() override { std::filesystem::current_path(here.path()); }
  void TearDown() override { std::filesystem::current_path(before); }

  std::filesystem::path before = std::filesystem::current_path();
  test::TempFolder here;
};

TEST_P(RelativeApplicationFolder, StoresAnAbsoluteEdeFolder) {
  test::MakeFolders(here / "bin/PROJECTS/Plant");
  const std::string project = GetParam().projectName;
  test::WriteFile(here / "bin/Rudoridavu.xml",
                  "<Conf_Settings><lastproj><projectname>" + project + "</projectname></lastproj></Conf_Settings>");
  StringTable texts;
  Workspace workspace(GetParam().appDir);
  workspace.StartUp(texts);
  EXPECT_EQ(workspace.EdeFilePath, here / GetParam().edeFolder);
  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error)) << error;
  const std::string saved = test::ReadFile(here / "bin/Rudoridavu.xml");
  EXPECT_NE(saved.find("<EDE_File_Path>" + here / GetParam().edeFolder + "</EDE_File_Path>"), std::string::npos)
      << saved;
}

INSTANTIATE_TEST_SUITE_P(Folders, RelativeApplicationFolder,
                         testing::Values(RelativeCase{"bin", "", "bin/PROJECTS"},
                                         RelativeCase{"./bin", "Plant", "bin/PROJECTS/Plant"}));

TEST_F(WorkspaceStartUp, SaveThenStartAgainKeepsEverySetting) {
  test::MakeFolders(app / "PROJECTS/Plant B");
  Workspace first(app.path());
  first.StartUp(texts);
  first.ActiveProjectName = "Plant B";
  first.LastIpAddress = "10.0.0.9";
  first.InternetEnabled = true;
  first.UpdateCheckEnabled = true;
  first.EdeFilePath = "/home/tech/ede";
  std::string error;
  ASSERT_TRUE(first.Save_Setting(error));

  Workspace second(app.path());
  second.StartUp(texts);
  EXPECT_EQ(second.ActiveProjectDir, app / "PROJECTS/Plant B");
  EXPECT_EQ(second.LastIpAddress, "10.0.0.9");
  EXPECT_TRUE(second.UpdateTimerWanted());
  EXPECT_EQ(second.EdeFilePath, "/home/tech/ede");
}

}  // namespace
}  // namespace rudoridavu
