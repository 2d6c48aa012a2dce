#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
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

INSTANTIATE_TEST_SUITE_P(
    Folders, FileWithEnding,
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
