#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Xml.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

TEST(AtomicReplace, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  test::TempFolder folder;
  const std::string path = folder / "ParGen.xml";
  test::WriteFile(path, "an old and much longer content");
  ::chmod(path.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(path, "new", error)) << error;
  EXPECT_EQ(test::ReadFile(path), "new");
  struct stat info {};
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicReplace, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(folder / "nope/file.bin", "x", error));
  EXPECT_NE(error.find("nope/file.bin"), std::string::npos);
}

TEST(AtomicReplace, KeepsTheOldFileWhenTheTargetCannotBeReplaced) {
  test::TempFolder folder;
  const std::string path = folder / "bank1.bin";
  test::MakeFolders(path + "/occupied");  // a non-empty folder cannot be renamed over
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(path, "x", error));
  EXPECT_TRUE(FolderExists(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicReplace, LeavesAFileItsOwnerMadeReadOnly) {
  struct Case {
    mode_t mode;
    bool replaced;
  };
  // By the owner's write permission alone, whoever runs it (root may write any file).
  const Case cases[] = {{0644, true}, {0600, true}, {0200, true}, {0444, false}, {0466, false}, {0400, false}};
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string path = folder / "bank2.bin";
    test::WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::string error;
    EXPECT_EQ(ReplaceFileAtomically(path, "new", error), c.replaced) << std::oct << c.mode;
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(test::ReadFile(path), c.replaced ? "new" : "old") << std::oct << c.mode;
    EXPECT_EQ(error, c.replaced ? "" : path + " is read-only") << std::oct << c.mode;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
  }
}

TEST(AtomicReplace, LeavesAReadOnlyFileBehindALink) {
  test::TempFolder folder;
  test::WriteFile(folder / "kept.xml", "old");
  ::chmod((folder / "kept.xml").c_str(), 0444);
  std::filesystem::create_symlink("kept.xml", folder / "ParGen.xml");
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(folder / "ParGen.xml", "new", error));
  EXPECT_EQ(error, folder / "ParGen.xml is read-only");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "ParGen.xml"));
  EXPECT_EQ(test::ReadFile(folder / "kept.xml"), "old");
}

TEST(XmlFileLoad, OnlyAPathThatNothingHasIsMissing) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    FileState state;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&) {}, FileState::Missing},
      {"a file", [](const std::string& path) { test::WriteFile(path, "<Par_Gen/>"); }, FileState::Loaded},
      {"a link to a file",
       [](const std::string& path) {
         test::WriteFile(path + ".real", "<Par_Gen/>");
         std::filesystem::create_symlink(path + ".real", path);
       },
       FileState::Loaded},
      {"a folder", [](const std::string& path) { test::MakeFolders(path); }, FileState::Failed},
      {"a link to nothing", [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); },
       FileState::Failed},
      {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
       FileState::Failed},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string path = folder / "ParGen.xml";
    c.make(path);
    pugi::xml_document doc;
    const FileLoad load = LoadXmlFile(path, doc);
    EXPECT_EQ(load.state, c.state) << c.what;
    if (load.state == FileState::Failed) {
      EXPECT_EQ(load.error.find("cannot "), 0u) << c.what << ": " << load.error;
    }
    EXPECT_EQ(PathExists(path), c.state != FileState::Missing) << c.what;
  }
  test::TempFolder folder;
  test::WriteFile(folder / "Site", "a file where a folder should be");
  pugi::xml_document doc;
  EXPECT_EQ(LoadXmlFile(folder / "Site/ParGen.xml", doc).state, FileState::Missing);
}

TEST(FolderListing, ListsFoldersOnlyWithoutHiddenOnes) {
  test::TempFolder folder;
  for (const char* name : {"Plant A", "b", ".hidden", "bin"}) test::MakeFolders(folder / name);
  test::WriteFile(folder / "file.xml", "");
  std::vector<std::string> names = ListSubfolders(folder.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Plant A", "b", "bin"}));
  EXPECT_TRUE(ListSubfolders(folder / "missing").empty());
}

TEST(FolderListing, WritableFilesLeaveOutReadOnlyFilesAndFolders) {
  test::TempFolder folder;
  test::WriteFile(folder / "English.lng", "");
  test::WriteFile(folder / "Italiano.LNG", "");
  test::WriteFile(folder / "Locked.lng", "");
  ::chmod((folder / "Locked.lng").c_str(), 0444);
  test::MakeFolders(folder / "Folder.lng");
  test::WriteFile(folder / "English.bmp", "");
  std::vector<std::string> names = ListWritableFiles(folder.path(), ".lng");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"English.lng", "Italiano.LNG"}));
}

struct EndingCase {
  std::vector<const char*> files;  // what the folder holds
  const char* found;               // the file found for "Deutsch" and ".lng"; "" for none
};

class FileWithEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(FileWithEnding, FindsTheEndingInAnyCaseButTheStemAsSpelled) {
  test::TempFolder folder;
  for (const char* name : GetParam().files) test::WriteFile(folder / name, name);
  const std::string found = FindFileWithEnding(folder.path(), "Deutsch", ".lng");
  EXPECT_EQ(found, *GetParam().found ? folder / GetParam().found : "");
}

INSTANTIATE_TEST_SUITE_P(Folders, FileWithEnding,
                         testing::Values(EndingCase{{"Deutsch.lng"}, "Deutsch.lng"},
                                         EndingCase{{"Deutsch.LNG"}, "Deutsch.LNG"},
                                         EndingCase{{"Deutsch.Lng"}, "Deutsch.Lng"},
                                         EndingCase{{"Deutsch.lnG"}, "Deutsch.lnG"},
                                         EndingCase{{"Deutsch.LNG", "Deutsch.lng", "Deutsch.Lng"}, "Deutsch.lng"},
                                         EndingCase{{"Deutsch.Lng", "Deutsch.LNG"}, "Deutsch.LNG"},
                                         EndingCase{{"deutsch.lng", "DEUTSCH.LNG"}, ""},
                                         EndingCase{{"Deutsch.lng.bak", "Deutsch.ln", "Deutsch.bmp", "Deutsch"}, ""}));

TEST(FileWithEnding, LeavesOutFoldersAndMissingFolders) {
  test::TempFolder folder;
  test::MakeFolders(folder / "Deutsch.LNG");
  EXPECT_EQ(FindFileWithEnding(folder.path(), "Deutsch", ".lng"), "");
  EXPECT_EQ(FindFileWithEnding(folder / "absent", "Deutsch", ".lng"), "");
}

TEST(MoveToNewName, MovesToAFreeName) {
  test::TempFolder folder;
  test::WriteFile(folder / "a.xml", "mine");
  std::string error;
  EXPECT_EQ(MoveToNewName(folder / "a.xml", folder / "a.xml.bad", error), MoveOutcome::Moved) << error;
  EXPECT_EQ(test::ReadFile(folder / "a.xml.bad"), "mine");
  EXPECT_FALSE(FileExists(folder / "a.xml"));
}

TEST(MoveToNewName, NeverReplacesWhatHasTheNameAlready) {
  test::TempFolder folder;
  test::WriteFile(folder / "a.xml", "mine");
  test::WriteFile(folder / "taken.bad", "kept before");
  test::MakeFolders(folder / "empty.bad");
  for (const char* taken : {"taken.bad", "empty.bad"}) {
    std::string error;
    EXPECT_EQ(MoveToNewName(folder / "a.xml", folder / taken, error), MoveOutcome::NameTaken) << taken;
  }
  EXPECT_EQ(test::ReadFile(folder / "taken.bad"), "kept before");
  EXPECT_TRUE(FolderExists(folder / "empty.bad"));
  EXPECT_EQ(test::ReadFile(folder / "a.xml"), "mine");
}

TEST(MoveToNewName, FailsWithAReasonNamingBothPaths) {
  test::TempFolder folder;
  std::string error;
  EXPECT_EQ(MoveToNewName(folder / "absent.xml", folder / "absent.bad", error), MoveOutcome::Failed);
  EXPECT_NE(error.find("absent.xml"), std::string::npos) << error;
  EXPECT_NE(error.find("absent.bad"), std::string::npos) << error;
}

TEST(AbsolutePath, JoinsARelativePathToTheCurrentFolder) {
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(AbsolutePath("/opt/app/PROJECTS"), "/opt/app/PROJECTS");
  EXPECT_EQ(AbsolutePath("app/PROJECTS"), here + "/app/PROJECTS");
  EXPECT_EQ(AbsolutePath("./app/./PROJECTS"), here + "/app/PROJECTS");
  EXPECT_EQ(AbsolutePath("../app"), here + "/../app");
}

TEST(PlainFileName, RefusesNamesThatLeaveTheFolder) {
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "/abs"}) EXPECT_FALSE(IsPlainFileName(name)) << name;
  for (const char* name : {"Plant A", " lead", "...", "x.y"}) EXPECT_TRUE(IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace rudoridavu
