#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/TempFolder.h"
#include "workspace/SettingsFile.h"

namespace rudoridavu {
namespace {

class SettingsFileRead : public testing::Test {
 protected:
  test::TempFolder folder;
  SettingsRead Read(std::string_view content) {
    test::WriteFile(folder / "Rudoridavu.xml", content);
    return ReadSettingsFile(folder / "Rudoridavu.xml");
  }
};

TEST_F(SettingsFileRead, MissingFileGivesEveryDefault) {
  SettingsRead read = ReadSettingsFile(folder / "Rudoridavu.xml");
  EXPECT_EQ(read.load.state, FileState::Missing);
  EXPECT_EQ(read.settings.projectName, "");
  EXPECT_EQ(read.settings.lastIpAddress, "192.168.2.205");
  EXPECT_EQ(read.settings.languageName, "English");
  EXPECT_FALSE(read.settings.internetEnabled);
  EXPECT_FALSE(read.settings.updateCheckEnabled);
  EXPECT_EQ(read.settings.edeFilePath, "");
}

TEST_F(SettingsFileRead, OnlyTheLanguageSectionGivesDefaultsForTheRest) {
  SettingsRead read = Read("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_EQ(read.settings.languageName, "Italiano");
  EXPECT_EQ(read.settings.lastIpAddress, "192.168.2.205");
  EXPECT_FALSE(read.settings.internetEnabled);
}

TEST_F(SettingsFileRead, EachFlagIsSetOnlyByTheExactTextOne) {
  SettingsRead read = Read(
      "<Conf_Settings><lastinternet><enable_internet>1</enable_internet></lastinternet>"
      "<EDE_File_Path><EDE_File_Path>/data/ede</EDE_File_Path></EDE_File_Path></Conf_Settings>");
  EXPECT_TRUE(read.settings.internetEnabled);
  EXPECT_FALSE(read.settings.updateCheckEnabled);
  EXPECT_EQ(read.settings.edeFilePath, "/data/ede");
  for (const char* text : {"true", " 1", "1 ", "01", "Y"}) {
    std::string xml = std::string("<r><lastinternet><enable_internet>") + text +
                      "</enable_internet><enable_update>1</enable_update></lastinternet></r>";
    EXPECT_FALSE(Read(xml).settings.internetEnabled) << text;
  }
}

TEST_F(SettingsFileRead, RootOfAnyNameIsReadButADeclarationFirstGivesDefaults) {
  EXPECT_EQ(Read("<Other><lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd></Other>").settings.lastIpAddress,
            "10.0.0.7");
  const char* body = "<Conf_Settings><lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd></Conf_Settings>";
  EXPECT_EQ(Read(std::string("<?xml version=\"1.0\"?>") + body).settings.lastIpAddress, "192.168.2.205");
  EXPECT_EQ(Read(std::string("<!-- note -->") + body).settings.lastIpAddress, "192.168.2.205");
}

TEST_F(SettingsFileRead, TextsAreTakenAsTheyStand) {
  SettingsRead read = Read(
      "<Conf_Settings><lastproj><projectname> Plant  A </projectname></lastproj>"
      "<EDE_File_Path><EDE_File_Path>   </EDE_File_Path></EDE_File_Path></Conf_Settings>");
  EXPECT_EQ(read.settings.projectName, " Plant  A ");
  EXPECT_EQ(read.settings.edeFilePath, "   ");
}

TEST_F(SettingsFileRead, MalformedFileIsAFailureNamingPathAndPosition) {
  SettingsRead read = Read("<Conf_Settings>\n  <lastproj><projectname>x</lastproj>\n");
  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find("Rudoridavu.xml"), std::string::npos);
  EXPECT_NE(read.load.error.find("line 2"), std::string::npos);
  EXPECT_EQ(read.settings.languageName, "English");
}

TEST(SettingsFileWrite, WritesTheFiveSectionsInOrderAndReadsBack) {
  StoredSettings settings;
  settings.projectName = "Impianto \xC3\xA8 1";
  settings.lastIpAddress = "10.1.2.3";
  settings.languageName = "Italiano";
  settings.internetEnabled = true;
  settings.edeFilePath = "  ";
  std::string text = SettingsFileText(settings);
  EXPECT_EQ(text.rfind("<Conf_Settings>", 0), 0u) << "nothing may stand before the root";
  std::vector<std::string> order = {"<lastproj>",        "<projectname>",   "<lastipadd>",       "<ipaddress>",
                                    "<lastlang>",        "<language>",      "<lastinternet>",    "<enable_internet>1<",
                                    "<enable_update>0<", "<EDE_File_Path>", "<EDE_File_Path>  <"};
  std::size_t at = 0;
  for (const std::string& piece : order) {
    std::size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << " after " << at << " in\n" << text;
    at = found + 1;
  }

  test::TempFolder folder;
  test::WriteFile(folder / "Rudoridavu.xml", text);
  StoredSettings back = ReadSettingsFile(folder / "Rudoridavu.xml").settings;
  EXPECT_EQ(back.projectName, settings.projectName);
  EXPECT_EQ(back.lastIpAddress, settings.lastIpAddress);
  EXPECT_EQ(back.languageName, settings.languageName);
  EXPECT_TRUE(back.internetEnabled);
  EXPECT_FALSE(back.updateCheckEnabled);
  EXPECT_EQ(back.edeFilePath, "  ");
}

TEST(KeptSettingsFile, CopiesAreNumberedFromTheSecondOn) {
  EXPECT_EQ(KeptSettingsFilePath("/app/Rudoridavu.xml", 1), "/app/Rudoridavu.xml.bad");
  EXPECT_EQ(KeptSettingsFilePath("/app/Rudoridavu.xml", 2), "/app/Rudoridavu.xml.bad2");
  EXPECT_EQ(KeptSettingsFilePath("/app/Rudoridavu.xml", 12), "/app/Rudoridavu.xml.bad12");
}

// A stand-in for the file system: the names it holds already, and the answer for the rest.
struct FakeFolder {
  std::vector<std::string> taken;
  MoveOutcome otherwise = MoveOutcome::Moved;
  // The names moved to, in turn; initialized, so that a folder names only its first members.
  std::vector<std::string> tried{};

  FileMove Mover() {
    return [this](const std::string&, const std::string& to, std::string& error) {
      tried.push_back(to);
      if (std::find(taken.begin(), taken.end(), to) != taken.end()) return MoveOutcome::NameTaken;
      if (otherwise == MoveOutcome::Failed) error = "no room";
      return otherwise;
    };
  }
};

TEST(KeptSettingsFile, TriesTheNamesInTurnUntilOneIsFree) {
  FakeFolder folder{{"/app/Rudoridavu.xml.bad", "/app/Rudoridavu.xml.bad2"}};
  SettingsKeep keep = KeepMalformedSettingsFile("/app/Rudoridavu.xml", folder.Mover());
  EXPECT_TRUE(keep.kept);
  EXPECT_EQ(keep.keptAs, "/app/Rudoridavu.xml.bad3");
  EXPECT_EQ(folder.tried.size(), 3u);
}

TEST(KeptSettingsFile, AFailedMoveStopsWithItsReason) {
  FakeFolder folder{{"/app/Rudoridavu.xml.bad"}, MoveOutcome::Failed};
  SettingsKeep keep = KeepMalformedSettingsFile("/app/Rudoridavu.xml", folder.Mover());
  EXPECT_FALSE(keep.kept);
  EXPECT_EQ(keep.error, "no room");
  EXPECT_EQ(folder.tried, (std::vector<std::string>{"/app/Rudoridavu.xml.bad", "/app/Rudoridavu.xml.bad2"}));
}

TEST(KeptSettingsFile, GivesUpWhenNoNameIsFree) {
  std::size_t tried = 0;
  SettingsKeep keep = KeepMalformedSettingsFile("/app/Rudoridavu.xml", [&](auto&, auto&, std::string&) {
    ++tried;
    return MoveOutcome::NameTaken;
  });
  EXPECT_FALSE(keep.kept);
  EXPECT_GT(tried, 10u);
  EXPECT_NE(keep.error.find("/app/Rudoridavu.xml.bad"), std::string::npos) << keep.error;
}

}  // namespace
}  // namespace rudoridavu
