/*
 * Drives the software options window through simulated mouse clicks and checks what it shows, what
 * it asks and what it leaves in the workspace. The fixture writes language files and flag pictures
 * into the test folder, then opens the window with a version check of the test's choosing.
 * Questions, their kinds and the prepared answer come from the shared window fixture, while
 * language changes and opened links are recorded here. Files and workspace settings have to be in
 * place before the window shows, because it reads them at that moment and again at the next
 * showing.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/USoftOptions.h"
#include "ui/UiStyle.h"
#include "uisupport/WindowTest.h"

namespace rudoridavu {
namespace {

// Handed to the window when it is made; the update test expects this same address in the link's
// markup and at the opener.
const QString kDownloadPage = QStringLiteral("https://maker.test/Home/download/download.asp#GX40521");

class SoftOptionsWindow : public test::WindowTest {
 protected:
  // The name becomes the file name and is what the window lists, without its ending. The default
  // content fills slot 0 only, so such a file leaves the texts these tests look at in English.
  void Language(const std::string& name, std::string_view content = "STR0 = Begin\n") {
    test::WriteFile(app / ("LANGUAGE/" + name + ".lng"), content);
  }
  // Tests give each picture its own side length, so the size of a shown pixmap tells which file it
  // came from. The ASSERT leaves only this helper; a test calling it records the failure and goes
  // on.
  void Flag(const std::string& fileName, int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(ui::Q(app / ("LANGUAGE/" + fileName)), "BMP"));
  }
  // Gives two languages, listed as English in L_L1 and Italiano in L_L2. The ¶ marks keep the
  // blanks at a text's ends: "Pagina " followed by "1 / 1" shows as "Pagina 1 / 1".
  void Italiano() {
    Language("English");
    Language("Italiano",
             "STR302 = Lingua\n"
             "STR304 = ¶Lingua selezionata : ¶\n"
             "STR305 = ¶Pagina ¶\n"
             "STR313 = Annulla\n");
  }

  // The check answers whether a newer version is out.
  TFSoftOptions& Open(std::function<bool()> newer = [] { return false; }) {
    // Wraps a plain yes or no into a result with an empty outcome, which the window takes as a
    // check that worked. The callable is copied, but locals it captures by reference must outlive
    // the running check.
    return OpenChecking([newer] { return VersionCheckResult{newer(), {}}; });
  }

  // The language callback goes through the window member, which is still null while the
  // constructor runs, so it can only be called once construction is over.
  TFSoftOptions& OpenChecking(VersionCheck check) {
    window = std::make_unique<TFSoftOptions>(
        workspace, texts, std::move(check),
        [this] {
          ++languageChanges;
          window->Set_Lang();
        },
        kDownloadPage);
    // Keeps an activated link inside the test: the address lands in opened instead of going to a
    // browser.
    window->SetUrlOpener([this](const QString& link) { opened.push_back(link); });
    window->show();
    return *window;
  }

  // Finds the label by its object name, which must exist in the window, since the result is used
  // without a null check.
  QString Text(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
  // isVisible() also depends on the parents, so a widget on a tab page that is not in front counts
  // as not shown.
  bool Shown(const char* name) const { return window->findChild<QWidget*>(name)->isVisible(); }
  void Click(const char* name) { QTest::mouseClick(window->findChild<QWidget*>(name), Qt::LeftButton); }
  // A check box takes the click on its box, not anywhere in its row.
  void Tick(const char* name) {
    // The click lands 6 pixels from the left edge at half height, which is inside the box for a
    // left-to-right layout.
    auto* box = window->findChild<QCheckBox*>(name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Call this before clicking or testing the visibility of anything on the connection page; the
  // window opens on the language page.
  void ShowConnectionPage() { window->PC_Options->setCurrentWidget(window->TS_Con_Options); }

  // Being a member of the derived fixture, the window is destroyed before the workspace and texts
  // it was given, which belong to the base.
  std::unique_ptr<TFSoftOptions> window;
  int languageChanges = 0;
  QStringList opened;
};

TEST_F(SoftOptionsWindow, FirstShowingNamesTheLanguageInUse) {
  Language("English");
  Open();
  EXPECT_EQ(Text("L_Sel_Lang"), "Selected Language : English");
  EXPECT_EQ(window->windowTitle(), "Software Options");
  EXPECT_EQ(window->size(), QSize(509, 373));
  EXPECT_EQ(window->PC_Options->currentWidget(), window->TS_Language);
  EXPECT_EQ(window->PC_Options->tabText(1), "Connection Options");
  EXPECT_EQ(window->PC_Options->tabText(2), "Software Settings");
  EXPECT_FALSE(window->LL_Check_Update->isVisibleTo(window.get()));
  EXPECT_EQ(Text("L_SW_Code"), "CV40521");
}

TEST_F(SoftOptionsWindow, ThirteenLanguagesFillThreePages) {
  // The leading zero makes alphabetical order equal to numeric order; without it Lang10 would come
  // before Lang2. Thirteen names at six a page give 6 + 6 + 1, hence three pages.
  for (int i = 1; i <= 13; ++i) Language("Lang" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  Open();
  EXPECT_EQ(Text("L_Page_Lang"), "Page 1 / 3");
  EXPECT_FALSE(Shown("Btn_Prev"));
  EXPECT_TRUE(Shown("Btn_Next"));
  EXPECT_EQ(Text("L_L1"), "Lang01");
  EXPECT_EQ(Text("L_L4"), "Lang04");
  EXPECT_EQ(Text("L_L6"), "Lang06");

  Click("Btn_Next");
  EXPECT_EQ(Text("L_Page_Lang"), "Page 2 / 3");
  EXPECT_TRUE(Shown("Btn_Prev"));
  EXPECT_EQ(Text("L_L1"), "Lang07");

  Click("Btn_Next");
  EXPECT_EQ(window->Show_Page, 3);
  EXPECT_EQ(Text("L_Page_Lang"), "Page 3 / 3");
  EXPECT_FALSE(Shown("Btn_Next"));
  EXPECT_TRUE(Shown("Btn_Prev"));
  EXPECT_TRUE(Shown("L_L1"));
  EXPECT_EQ(Text("L_L1"), "Lang13");
  // Page 3 holds one entry, so places 2 to 6 must lose the names and pictures left from page 2.
  for (const char* name : {"L_L2", "L_L3", "L_L4", "L_L5", "L_L6", "I_L2", "I_L3", "I_L4", "I_L5", "I_L6"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }

  Click("Btn_Prev");
  Click("Btn_Prev");
  EXPECT_EQ(Text("L_Page_Lang"), "Page 1 / 3");
  EXPECT_FALSE(Shown("Btn_Prev"));
  // The sixth place was hidden on page 3 and has to come back on a full page.
  EXPECT_TRUE(Shown("L_L6"));
}

TEST_F(SoftOptionsWindow, ReadOnlyLanguageFileIsNotOffered) {
  Language("Deutsch");
  Language("English");
  // Taking away the write permission is the only difference between the two files. Deutsch sorts
  // before English, so if it were offered it would stand in L_L1.
  std::filesystem::permissions(app / "LANGUAGE/Deutsch.lng", std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
  Open();
  // The list keeps file names with their ending, while the labels show them without it.
  EXPECT_EQ(window->SL_Languages, (std::vector<std::string>{"English.lng"}));
  EXPECT_EQ(Text("L_L1"), "English");
  EXPECT_FALSE(Shown("L_L2"));
  EXPECT_EQ(Text("L_Page_Lang"), "Page 1 / 1");
}

TEST_F(SoftOptionsWindow, NoLanguageFilesSaySoAndShowNoPaging) {
  Open();
  EXPECT_TRUE(Shown("L_No_Lang"));
  // The slash binds tighter than the plus, so the path ends in "LANGUAGE." and its dot closes the
  // sentence.
  EXPECT_EQ(Text("L_No_Lang"), QString::fromStdString("No language files were found in " + app / "LANGUAGE."));
  for (const char* name : {"L_Page_Lang", "Btn_Prev", "Btn_Next", "L_L1", "L_L6", "I_L1", "I_L6"}) {
    EXPECT_FALSE(Shown(name)) << name;
  }
  EXPECT_TRUE(Shown("L_Sel_Lang"));
  // QTest delivers the click even though the picture is hidden, so this shows that an empty place
  // asks nothing and changes nothing.
  Click("I_L1");
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(languageChanges, 0);

  // A language file put there meanwhile is offered at the next showing, with its page.
  Click("Btn_Cancel");
  Language("English");
  window->show();
  EXPECT_FALSE(Shown("L_No_Lang"));
  EXPECT_TRUE(Shown("L_Page_Lang"));
  EXPECT_EQ(Text("L_Page_Lang"), "Page 1 / 1");
  EXPECT_EQ(Text("L_L1"), "English");
}

TEST_F(SoftOptionsWindow, LanguagesAreListedAlphabeticallyWithoutRegardToCase) {
  // Comparing bytes would give English, Zulu, deutsch, Éire, Česky. The expected order ignores
  // case and accents: Éire counts as "eire" and so stands before English.
  for (const char* name : {"Zulu", "Éire", "Česky", "deutsch", "English"}) Language(name);
  Open();
  QStringList shown;
  for (const char* label : {"L_L1", "L_L2", "L_L3", "L_L4", "L_L5"}) shown << Text(label);
  EXPECT_EQ(shown, (QStringList{"Česky", "deutsch", "Éire", "English", "Zulu"}));
}

TEST_F(SoftOptionsWindow, FlagFallsBackToTheDefaultFlagThenToNoPicture) {
  Language("Deutsch");
  Language("Italiano");
  // Deutsch has no picture of its own and must take the 10 pixel default, while Italiano must keep
  // its own 20 pixel one.
  Flag("Italiano.bmp", 20);
  Flag("DefaultFlag.bmp", 10);
  Open();
  EXPECT_TRUE(Shown("I_L1"));
  EXPECT_EQ(window->I_L[0]->pixmap().size(), QSize(10, 10));
  EXPECT_TRUE(Shown("I_L2"));
  EXPECT_EQ(window->I_L[1]->pixmap().size(), QSize(20, 20));

  std::filesystem::remove(app / "LANGUAGE/DefaultFlag.bmp");
  // Flags are read when the window shows, so removing the default takes effect only after hiding
  // and showing again. The name stays although its picture is gone.
  window->hide();
  window->show();
  EXPECT_FALSE(Shown("I_L1"));
  EXPECT_TRUE(Shown("L_L1"));
  EXPECT_EQ(Text("L_L1"), "Deutsch");
  EXPECT_TRUE(Shown("I_L2"));
}

// The ending of a language file may come in any case; the file offered is the file loaded, now and at the next start.
class ChosenLanguageFile : public SoftOptionsWindow, public testing::WithParamInterface<const char*> {};

TEST_P(ChosenLanguageFile, LoadsWhateverTheCaseOfItsEnding) {
  Language("English");
  test::WriteFile(app / (std::string("LANGUAGE/Deutsch") + GetParam()), "STR302 = Sprache\n");
  Open();
  ASSERT_EQ(Text("L_L1"), "Deutsch");
  Click("L_L1");
  // The fixture answers yes unless answerYes is set to false, so the click goes on to load the
  // file.
  EXPECT_EQ(messages, QStringList{"Do you want to change the Language from English to Deutsch?"});
  EXPECT_EQ(window->Language_In_Use, "Deutsch");
  EXPECT_EQ(texts[302], "Sprache");
  EXPECT_EQ(window->PC_Options->tabText(0), "Sprache");
  Click("Btn_OK");
  EXPECT_EQ(workspace.LanguageName, "Deutsch");

  std::string error;
  ASSERT_TRUE(workspace.Save_Setting(error)) << error;
  // A second workspace on the same folder with a fresh text table plays the next program start. It
  // has only the saved name, without an ending, to find the file by, so the settings must be saved
  // first.
  StringTable nextTexts;
  Workspace next(app.path());
  next.StartUp(nextTexts);
  EXPECT_EQ(next.LanguageName, "Deutsch");
  EXPECT_EQ(nextTexts[302], "Sprache");
}

INSTANTIATE_TEST_SUITE_P(Endings, ChosenLanguageFile, testing::Values(".lng", ".LNG", ".Lng", ".lNg"));

TEST_F(SoftOptionsWindow, AnsweringNoChangesNothing) {
  Italiano();
  // Has to be set before the click, since the question is answered while the click is being
  // handled.
  answerYes = false;
  Open();
  Click("L_L2");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Do you want to change the Language from English to Italiano?");
  EXPECT_EQ(kinds[0], ui::MessageKind::Question);
  EXPECT_EQ(window->Language_In_Use, "English");
  EXPECT_EQ(languageChanges, 0);
  EXPECT_EQ(texts[302], "Language");
  EXPECT_EQ(Text("L_Sel_Lang"), "Selected Language : English");
}

TEST_F(SoftOptionsWindow, YesLoadsTheLanguageAndCancelKeepsTheStoredName) {
  Italiano();
  // Without a flag file the picture would be hidden; this test picks the language by its picture
  // rather than its name.
  Flag("Italiano.bmp", 16);
  Open();
  Click("I_L2");
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Do you want to change the Language from English to Italiano?");
  EXPECT_EQ(languageChanges, 1);
  EXPECT_EQ(window->Language_In_Use, "Italiano");
  EXPECT_EQ(texts[302], "Lingua");
  EXPECT_EQ(Text("L_Sel_Lang"), "Lingua selezionata : Italiano");
  EXPECT_EQ(Text("L_Page_Lang"), "Pagina 1 / 1");
  EXPECT_EQ(window->PC_Options->tabText(0), "Lingua");
  EXPECT_EQ(window->Btn_Cancel->text(), "Annulla");
  // Choosing a language changes the texts at once, but the workspace keeps the old name until OK.
  EXPECT_EQ(workspace.LanguageName, "English");

  Click("Btn_Cancel");
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_EQ(workspace.LanguageName, "English");
  // Cancel does not bring the old texts back: the table stays Italian although the stored name is
  // English.
  EXPECT_EQ(texts[302], "Lingua");
}

TEST_F(SoftOptionsWindow, OkStoresTheChosenLanguage) {
  Italiano();
  Open();
  Click("L_L2");
  Click("Btn_OK");
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(workspace.LanguageName, "Italiano");
}

TEST_F(SoftOptionsWindow, TheNextShowingStartsFromTheStoredLanguage) {
  Italiano();
  Open();
  Click("L_L2");
  Click("Btn_Cancel");
  window->show();
  EXPECT_EQ(window->Language_In_Use, "English");
  // The name returns to the stored one, but the texts are still those loaded before Cancel, so an
  // Italian caption stands before "English".
  EXPECT_EQ(Text("L_Sel_Lang"), "Lingua selezionata : English");
}

TEST_F(SoftOptionsWindow, UntickingInternetDisablesTheUpdateBoxWithoutUnticking) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  Open();
  ShowConnectionPage();
  EXPECT_TRUE(window->CB_En_Con->isChecked());
  EXPECT_TRUE(window->CB_Update->isEnabled());
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());

  // The box is ticked off, on and off again. Throughout, the update box changes only whether it
  // can be used, never its tick, so OK stores internet off and update check on; the timer is then
  // not wanted, as it needs both.
  Tick("CB_En_Con");
  EXPECT_FALSE(window->CB_En_Con->isChecked());
  EXPECT_FALSE(window->CB_Update->isEnabled());
  EXPECT_TRUE(window->CB_Update->isChecked());
  EXPECT_FALSE(window->Btn_Check_Update->isEnabled());

  Tick("CB_En_Con");
  EXPECT_TRUE(window->CB_Update->isEnabled());
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());
  Tick("CB_En_Con");

  Click("Btn_OK");
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(workspace.InternetEnabled);
  EXPECT_TRUE(workspace.UpdateCheckEnabled);
  EXPECT_FALSE(workspace.UpdateTimerWanted());
}

TEST_F(SoftOptionsWindow, CheckButtonNeedsTheUpdateBoxTicked) {
  workspace.InternetEnabled = true;
  // UpdateCheckEnabled is left at its default, so the update box starts unticked. The button
  // follows the tick at once, without waiting for OK.
  Open();
  ShowConnectionPage();
  EXPECT_TRUE(window->CB_Update->isEnabled());
  EXPECT_FALSE(window->Btn_Check_Update->isEnabled());
  Tick("CB_Update");
  EXPECT_TRUE(window->CB_Update->isChecked());
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());
}

TEST_F(SoftOptionsWindow, CancelLeavesTheSettingsAlone) {
  Open();
  ShowConnectionPage();
  Tick("CB_En_Con");
  window->PC_Options->setCurrentWidget(window->TS_Soft_Settings);
  Tick("CB_Soft_Set_Jump_Table");
  // These guard the test itself: had the ticks missed their boxes, the settings would be unchanged
  // for the wrong reason.
  ASSERT_TRUE(window->CB_En_Con->isChecked());
  ASSERT_TRUE(window->CB_Soft_Set_Jump_Table->isChecked());
  Click("Btn_Cancel");
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(workspace.InternetEnabled);
  EXPECT_FALSE(workspace.EnterMovesToNextCell);
}

TEST_F(SoftOptionsWindow, TableSettingsFollowTheWorkspaceAndOkStoresThem) {
  // The two settings start opposite to each other, so one tick on each proves that OK stores both
  // a true and a false.
  workspace.AutoSizeOnDoubleClick = true;
  Open();
  EXPECT_FALSE(window->CB_Soft_Set_Jump_Table->isChecked());
  EXPECT_TRUE(window->CB_DoubleClick_Auto_Size->isChecked());
  window->PC_Options->setCurrentWidget(window->TS_Soft_Settings);
  Tick("CB_Soft_Set_Jump_Table");
  Tick("CB_DoubleClick_Auto_Size");
  ASSERT_TRUE(window->CB_Soft_Set_Jump_Table->isChecked());
  ASSERT_FALSE(window->CB_DoubleClick_Auto_Size->isChecked());
  Click("Btn_OK");
  EXPECT_TRUE(workspace.EnterMovesToNextCell);
  EXPECT_FALSE(workspace.AutoSizeOnDoubleClick);
}

TEST_F(SoftOptionsWindow, CheckFindingANewerVersionShowsTheDownloadLink) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  // Atomic because the check writes it on its own thread while the test reads it on the window's
  // thread.
  std::atomic<bool> offTheWindowThread = false;
  QThread* windowThread = QThread::currentThread();
  Open([&] {
    offTheWindowThread = QThread::currentThread() != windowThread;
    return true;
  });
  ShowConnectionPage();
  // The spy must exist before the click, or the signal could pass unrecorded. Its first argument
  // tells whether a newer version was found.
  QSignalSpy done(window.get(), &TFSoftOptions::VersionCheckDone);
  Click("Btn_Check_Update");
  EXPECT_FALSE(window->Btn_Check_Update->isEnabled());
  ASSERT_TRUE(done.wait(5000));
  EXPECT_TRUE(offTheWindowThread);
  EXPECT_TRUE(done.at(0).at(0).toBool());
  EXPECT_TRUE(window->LL_Check_Update->isVisible());
  EXPECT_EQ(Text("LL_Check_Update"),
            "<a href=\"https://maker.test/Home/download/download.asp#GX40521\">"
            "New Version Available. Click Here for more Details</a>");
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());

  // Emitting the signal stands for a click on the link, so the test need not know where in the
  // label the link text lies.
  emit window->LL_Check_Update->linkActivated(kDownloadPage);
  EXPECT_EQ(opened, QStringList{kDownloadPage});
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SoftOptionsWindow, CheckFindingNothingNewSaysSo) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  Open([] { return false; });
  ShowConnectionPage();
  Click("Btn_Check_Update");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->LL_Check_Update->isVisible(); }, 5000));
  EXPECT_EQ(Text("LL_Check_Update"), "No Update Available");
  // Only the download link needs markup; an answer in words is shown as it stands, so characters
  // such as < in it are not taken as tags.
  EXPECT_EQ(window->LL_Check_Update->textFormat(), Qt::PlainText);

  // The next showing hides the answer until another check runs.
  window->hide();
  window->show();
  EXPECT_FALSE(window->LL_Check_Update->isVisibleTo(window.get()));
}

TEST_F(SoftOptionsWindow, WindowKeepsWorkingWhileTheCheckWaits) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  // Holds the check back until the test lets go. Use only EXPECT until it is set to true: leaving
  // the test earlier would have the window wait on closing for a check that never ends.
  std::atomic<bool> release = false;
  Open([&] {
    while (!release) QThread::msleep(5);
    return false;
  });
  ShowConnectionPage();
  QSignalSpy done(window.get(), &TFSoftOptions::VersionCheckDone);
  Click("Btn_Check_Update");
  QTest::qWait(50);
  EXPECT_TRUE(done.isEmpty());
  EXPECT_FALSE(window->Btn_Check_Update->isEnabled());
  // The second click falls on a disabled button and must not start another check; the single
  // signal counted at the end proves it.
  Click("Btn_Check_Update");
  Tick("CB_Update");
  EXPECT_FALSE(window->CB_Update->isChecked());
  // Ticking the update box normally enables the button, but it must stay disabled while a check is
  // still running.
  Tick("CB_Update");
  EXPECT_TRUE(window->CB_Update->isChecked());
  EXPECT_FALSE(window->Btn_Check_Update->isEnabled());
  // wait() sees only signals that arrive while it runs, so nothing that handles events may come
  // between this line and the wait.
  release = true;
  ASSERT_TRUE(done.wait(5000));
  EXPECT_EQ(done.size(), 1);
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());
}

TEST_F(SoftOptionsWindow, ClosingWhileTheCheckRunsWaitsForIt) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  std::atomic<bool> finished = false;
  Open([&] {
    QThread::msleep(100);
    finished = true;
    return true;
  });
  ShowConnectionPage();
  Click("Btn_Check_Update");
  // Destroying the window must block for the rest of the 100 milliseconds. If it returned early,
  // finished would still be false and the check would later write to a local that is gone.
  window.reset();
  EXPECT_TRUE(finished);
}

// One way for a check to fail, with the whole text the window must then show; the name becomes
// part of the test's name.
struct FailedCheckCase {
  const char* name;
  VersionCheck check;
  const char* shown;
};

// GoogleTest finds this by argument type and prints the name, where it would otherwise dump the
// bytes of the struct.
void PrintTo(const FailedCheckCase& c, std::ostream* out) { *out << c.name; }

class SoftOptionsFailedCheck : public SoftOptionsWindow, public testing::WithParamInterface<FailedCheckCase> {};

TEST_P(SoftOptionsFailedCheck, ShowsWhyInsteadOfNoUpdate) {
  workspace.InternetEnabled = true;
  workspace.UpdateCheckEnabled = true;
  OpenChecking(GetParam().check);
  ShowConnectionPage();
  QSignalSpy done(window.get(), &TFSoftOptions::VersionCheckDone);
  Click("Btn_Check_Update");
  ASSERT_TRUE(done.wait(5000));
  // The signal says false here just as it does when nothing new is found, so only the label's text
  // tells the two apart.
  EXPECT_FALSE(done.at(0).at(0).toBool());
  EXPECT_TRUE(window->LL_Check_Update->isVisible());
  EXPECT_EQ(Text("LL_Check_Update"), GetParam().shown);
  EXPECT_EQ(window->LL_Check_Update->textFormat(), Qt::PlainText);
  EXPECT_TRUE(window->Btn_Check_Update->isEnabled());
}

// A failure can come back as an outcome or as an exception, and both must end in the same
// sentence. The throwing lambda names its return type because, with no return statement, it would
// be deduced as void.
INSTANTIATE_TEST_SUITE_P(
    Checks, SoftOptionsFailedCheck,
    testing::Values(FailedCheckCase{"SiteNotReached",
                                    [] {
                                      return VersionCheckResult{false, Outcome::Failure("Couldn't connect")};
                                    },
                                    "The version check failed: Couldn't connect"},
                    FailedCheckCase{"CheckThrows",
                                    []() -> VersionCheckResult { throw std::runtime_error("no threads left"); },
                                    "The version check failed: no threads left"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rudoridavu
