/*
 * Tests how a Workspace starts on a folder and what it writes back. Each test prepares a temporary
 * application folder, with or without a settings file, then builds a Workspace on it and calls
 * StartUp, which sets the public fields and fills the text table passed in. Damaged or outdated
 * settings must lead to defaults and not to a failed start. Save_Setting is checked through the
 * file it leaves or through a second Workspace that reads it.
 */
#include <gtest/gtest.h>

#include "app/Workspace.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

class WorkspaceStartUp : public testing::Test {
 protected:
  test::TempFolder app;
  StringTable texts;
  // Has to be called before StartUp to have an effect; a second call replaces the file.
  void Settings(std::string_view xml) { test::WriteFile(app / "Rudoridavu.xml", xml); }
};

// A missing settings file is normal and gives no notice, unlike a malformed one. StartUp also
// creates the folders it needs.
TEST_F(WorkspaceStartUp, FirstRunInAnEmptyFolder) {
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  EXPECT_TRUE(report.notices.empty());
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(FolderExists(app / folder)) << folder;
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(workspace.ActiveProjectName, "");
  EXPECT_EQ(workspace.LastIpAddress, "192.168.2.205");
  EXPECT_EQ(workspace.LanguageName, "English");
  EXPECT_FALSE(workspace.UpdateTimerWanted());
  EXPECT_EQ(workspace.EdeFilePath, app / "PROJECTS");
  EXPECT_EQ(texts[0], "Begin");

  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error)) << error;
  std::string saved = test::ReadFile(app / "Rudoridavu.xml");
  // Switches that are off are written as 0 and not left out.
  EXPECT_NE(saved.find("<enable_internet>0</enable_internet>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<enable_update>0</enable_update>"), std::string::npos);
  EXPECT_NE(saved.find("<EDE_File_Path>" + app / "PROJECTS" + "</EDE_File_Path>"), std::string::npos);
}

// The EDE path holds only blanks, which counts as not set, so the configuration's own folder takes
// its place.
TEST_F(WorkspaceStartUp, RemembersAnExistingConfigurationAndTheEdeFolderFollowsIt) {
  test::MakeFolders(app / "PROJECTS/Plant A/bin");
  Settings("<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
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

// The name is dropped because its folder does not exist, yet the EDE path is kept without such a
// test.
TEST_F(WorkspaceStartUp, ForgetsAConfigurationWhoseFolderIsGone) {
  Settings("<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
           "<EDE_File_Path><EDE_File_Path>/kept/as/read</EDE_File_Path></EDE_File_Path></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
  EXPECT_EQ(workspace.ActiveProjectName, "");
  EXPECT_EQ(workspace.EdeFilePath, "/kept/as/read");
  // The path is the project folder plus the file name, and with no configuration open the folder
  // part is empty.
  EXPECT_EQ(workspace.ParGenPath(), "/ParGen.xml");
}

// The folder exists and "PROJECTS/../elsewhere" would reach it, so it is the form of the name that
// is refused, not a missing folder.
TEST_F(WorkspaceStartUp, ConfigurationNameThatIsAPathIsNotOpened) {
  test::MakeFolders(app / "elsewhere");
  Settings("<Conf_Settings><lastproj><projectname>../elsewhere</projectname></lastproj></Conf_Settings>");
  Workspace workspace(app.path());
  workspace.StartUp(texts);
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

// The timer needs both switches, and a key absent from the file counts as off.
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

  // The second start shows that the language folder is read, so the fallback above comes from the
  // missing Deutsch file alone. It also replaces the English texts already in the shared table.
  Settings("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
  Workspace italian(app.path());
  italian.StartUp(texts);
  EXPECT_EQ(italian.LanguageName, "Italiano");
  EXPECT_EQ(texts[0], "Inizio");
}

// The language element is closed by the wrong tag. The file is moved aside with its content
// unchanged, so nothing of it is used, not even the readable language name.
TEST_F(WorkspaceStartUp, MalformedSettingsFileIsSetAsideAndDefaultsUsed) {
  const std::string broken = "<Conf_Settings><lastlang><language>Italiano</lastlang>";
  Settings(broken);
  Workspace workspace(app.path());
  StartUpReport report = workspace.StartUp(texts);
  ASSERT_EQ(report.notices.size(), 1u);
  EXPECT_NE(report.notices[0].find("Rudoridavu.xml"), std::string::npos);
  EXPECT_EQ(workspace.LanguageName, "English");
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad"), broken);
  EXPECT_FALSE(FileExists(app / "Rudoridavu.xml"));

  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error));
  EXPECT_EQ(test::ReadFile(app / "Rudoridavu.xml.bad"), broken) << "the save must not destroy the user's file";
}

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

  // A new object knows only what is on disk. The file keeps the project's name, and StartUp
  // derives the folder from it, which is why "Plant B" must exist.
  Workspace second(app.path());
  second.StartUp(texts);
  EXPECT_EQ(second.ActiveProjectDir, app / "PROJECTS/Plant B");
  EXPECT_EQ(second.LastIpAddress, "10.0.0.9");
  EXPECT_TRUE(second.UpdateTimerWanted());
  EXPECT_EQ(second.EdeFilePath, "/home/tech/ede");
}

}  // namespace
}  // namespace rudoridavu
