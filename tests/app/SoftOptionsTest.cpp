#include <gtest/gtest.h>

#include <filesystem>

#include "app/SoftOptions.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

std::vector<std::string> Files(int count) {
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) files.push_back("L" + std::to_string(100 + i) + ".lng");
  return files;
}

TEST(LanguagePages, CountIsRoundedUpToWholePagesOfSix) {
  EXPECT_EQ(LanguagePageCount(0), 0);
  EXPECT_EQ(LanguagePageCount(1), 1);
  EXPECT_EQ(LanguagePageCount(6), 1);
  EXPECT_EQ(LanguagePageCount(7), 2);
  EXPECT_EQ(LanguagePageCount(12), 2);
  EXPECT_EQ(LanguagePageCount(13), 3);
}

TEST(LanguagePages, ThirteenLanguagesLeaveOneOnTheThirdPage) {
  const std::vector<std::string> files = Files(13);
  LanguagePage first = DescribeLanguagePage(files, 1);
  EXPECT_EQ(first.pages, 3);
  EXPECT_FALSE(first.showPrevious);
  EXPECT_TRUE(first.showNext);
  EXPECT_EQ(first.names, (std::vector<std::string>{"L100", "L101", "L102", "L103", "L104", "L105"}));

  LanguagePage second = DescribeLanguagePage(files, 2);
  EXPECT_TRUE(second.showPrevious);
  EXPECT_TRUE(second.showNext);
  EXPECT_EQ(second.names.front(), "L106");
  EXPECT_EQ(second.names.size(), 6u);

  LanguagePage third = DescribeLanguagePage(files, 3);
  EXPECT_TRUE(third.showPrevious);
  EXPECT_FALSE(third.showNext);
  EXPECT_EQ(third.names, (std::vector<std::string>{"L112"}));
}

TEST(LanguagePages, NoLanguagesShowTheNoticeInsteadOfPaging) {
  LanguagePage page = DescribeLanguagePage({}, 1);
  EXPECT_EQ(page.pages, 0);
  EXPECT_TRUE(page.showNoLanguages);
  EXPECT_FALSE(page.showPageLabel);
  EXPECT_FALSE(page.showPrevious);
  EXPECT_FALSE(page.showNext);
  EXPECT_TRUE(page.names.empty());
  EXPECT_EQ(NextLanguagePage(1, 0), 1);

  LanguagePage one = DescribeLanguagePage(Files(1), 1);
  EXPECT_FALSE(one.showNoLanguages);
  EXPECT_TRUE(one.showPageLabel);
  EXPECT_FALSE(one.showNext);
}

TEST(LanguagePages, PagingStopsAtBothEnds) {
  EXPECT_EQ(NextLanguagePage(1, 3), 2);
  EXPECT_EQ(NextLanguagePage(2, 3), 3);
  EXPECT_EQ(NextLanguagePage(3, 3), 3);
  EXPECT_EQ(PreviousLanguagePage(3), 2);
  EXPECT_EQ(PreviousLanguagePage(2), 1);
  EXPECT_EQ(PreviousLanguagePage(1), 1);
}

TEST(LanguagePages, SlotsCountFromTheStartOfTheirPage) {
  EXPECT_EQ(LanguageListIndex(1, 1), 0u);
  EXPECT_EQ(LanguageListIndex(1, 6), 5u);
  EXPECT_EQ(LanguageListIndex(3, 1), 12u);
}

TEST(LanguagePages, NameDropsTheFileEnding) {
  EXPECT_EQ(LanguageNameOf("English.lng"), "English");
  EXPECT_EQ(LanguageNameOf("Deutsch.LNG"), "Deutsch");
  EXPECT_EQ(LanguageNameOf(".lng"), "");
}

TEST(LanguageFiles, OnlyWritableOnesWhateverTheCaseOfTheirEnding) {
  test::TempFolder dir;
  for (const char* name : {"italiano.lng", "English.LNG", "Deutsch.Lng", "notes.txt", "Locked.lng"}) {
    test::WriteFile(dir / name, "STR0 = x\n");
  }
  test::MakeFolders(dir / "Folder.lng");
  std::filesystem::permissions(dir / "Locked.lng", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
  EXPECT_EQ(FindLanguageFiles(dir.path()), (std::vector<std::string>{"Deutsch.Lng", "English.LNG", "italiano.lng"}));
}

// Alphabetical as the user reads it: case and diacritics do not decide the place, the ending never does.
TEST(LanguageFiles, SortedAlphabeticallyWithoutRegardToCaseOrDiacritics) {
  test::TempFolder dir;
  for (const char* name :
       {"Zulu.lng", "Éire.lng", "Česky.LNG", "deutsch.lng", "English.lng", "Eng.lng", "ESPANOL.lng"}) {
    test::WriteFile(dir / name, "STR0 = x\n");
  }
  EXPECT_EQ(FindLanguageFiles(dir.path()), (std::vector<std::string>{"Česky.LNG", "deutsch.lng", "Éire.lng", "Eng.lng",
                                                                     "English.lng", "ESPANOL.lng", "Zulu.lng"}));
}

TEST(LanguageFiles, MissingFolderOffersNothing) {
  test::TempFolder dir;
  EXPECT_TRUE(FindLanguageFiles(dir / "absent").empty());
}

TEST(LanguageFlags, OwnPictureThenDefaultFlagThenNone) {
  test::TempFolder dir;
  EXPECT_EQ(FlagPicturePath(dir.path(), "Italiano"), "");
  test::WriteFile(dir / "DefaultFlag.bmp", "BM");
  EXPECT_EQ(FlagPicturePath(dir.path(), "Italiano"), dir / "DefaultFlag.bmp");
  test::WriteFile(dir / "Italiano.bmp", "BM");
  EXPECT_EQ(FlagPicturePath(dir.path(), "Italiano"), dir / "Italiano.bmp");
}

TEST(LanguageFlags, EndingCountsInAnyCase) {
  test::TempFolder dir;
  test::WriteFile(dir / "DefaultFlag.BMP", "BM");
  EXPECT_EQ(FlagPicturePath(dir.path(), "Deutsch"), dir / "DefaultFlag.BMP");
  test::WriteFile(dir / "Deutsch.Bmp", "BM");
  EXPECT_EQ(FlagPicturePath(dir.path(), "Deutsch"), dir / "Deutsch.Bmp");
}

TEST(SoftOptionsTexts, JoinedFromTheirSlots) {
  StringTable texts;
  texts.LoadDefaultTexts();
  EXPECT_EQ(SelectedLanguageText(texts, "English"), "Selected Language : English");
  EXPECT_EQ(LanguagePageText(texts, 1, 0), "Page 1 / 0");
  EXPECT_EQ(NoLanguageFilesText(texts, "/opt/app/LANGUAGE"), "No language files were found in /opt/app/LANGUAGE.");
  EXPECT_EQ(LanguageChangeQuestion(texts, "English", "Italiano"),
            "Do you want to change the Language from English to Italiano?");
}

TEST(ConnectionControls, UpdateNeedsInternetAndTheButtonNeedsBoth) {
  EXPECT_FALSE(ConnectionControlsFor(false, false).updateEnabled);
  EXPECT_FALSE(ConnectionControlsFor(false, true).updateEnabled);
  EXPECT_FALSE(ConnectionControlsFor(false, true).checkButtonEnabled);
  EXPECT_TRUE(ConnectionControlsFor(true, false).updateEnabled);
  EXPECT_FALSE(ConnectionControlsFor(true, false).checkButtonEnabled);
  EXPECT_TRUE(ConnectionControlsFor(true, true).checkButtonEnabled);
}

TEST(ChosenLanguage, LoadsTheTextsButKeepsTheStoredName) {
  test::TempFolder app;
  Workspace workspace(app.path());
  StringTable texts;
  workspace.StartUp(texts);
  test::WriteFile(app / "LANGUAGE/Italiano.lng", "STR302 = Lingua\n");
  FileLoad result = LoadChosenLanguage(workspace, texts, "Italiano");
  EXPECT_EQ(result.state, FileState::Loaded);
  EXPECT_EQ(texts[302], "Lingua");
  EXPECT_EQ(workspace.LanguageName, "English");

  // A file gone meanwhile leaves the English texts, still without touching the name.
  workspace.LanguageName = "Italiano";
  LoadChosenLanguage(workspace, texts, "Vanished");
  EXPECT_EQ(texts[302], "Language");
  EXPECT_EQ(workspace.LanguageName, "Italiano");
}

TEST(SoftOptionsChoice, OkHandsEveryChoiceToTheWorkspace) {
  Workspace workspace("/nonexistent");
  SoftOptionsChoice choice{"Italiano", false, true, true, true};
  ApplySoftOptions(workspace, choice);
  EXPECT_EQ(workspace.LanguageName, "Italiano");
  EXPECT_FALSE(workspace.InternetEnabled);
  EXPECT_TRUE(workspace.UpdateCheckEnabled);
  EXPECT_TRUE(workspace.EnterMovesToNextCell);
  EXPECT_TRUE(workspace.AutoSizeOnDoubleClick);
  EXPECT_FALSE(workspace.UpdateTimerWanted());
}

}  // namespace
}  // namespace rudoridavu
