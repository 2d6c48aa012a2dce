/*
 * Checks the window that lists the project folders and lets the user choose one. Tests make
 * folders on disk, show the window and compare its list, its selection and Name_Conf, the name it
 * hands to its caller. Showing is the step that matters: it rebuilds the list from disk and
 * preselects the open configuration, or the first entry when none matches. Folder order is left to
 * the file system, so tests look rows up by name or compare with Load_Existing_Configuration
 * instead of fixing row numbers.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <cctype>
#include <filesystem>

#include "app/UOpenConf.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

class OpenConfWindow : public test::WindowTest {
 protected:
  OpenConfWindow() : window(workspace, texts) {}
  ~OpenConfWindow() override { window.hide(); }

  QListWidget* list() { return window.findChild<QListWidget*>(QStringLiteral("ListBox1")); }
  QPushButton* button(const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
  QLabel* label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

  // Makes a bare folder without opening it, so tests control separately what is listed and what is
  // open.
  void AddConfiguration(const std::string& name) { test::MakeFolders(workspace.ProjectsDir + "/" + name); }
  void SetOpen(const std::string& name) { OpenConfiguration(workspace, name); }

  QStringList Listed() {
    QStringList names;
    for (int row = 0; row < list()->count(); ++row) names << list()->item(row)->text();
    return names;
  }
  // Read apart from currentRow(), because a list can have a current row while nothing is selected.
  QStringList Selected() {
    QStringList names;
    for (const QListWidgetItem* item : list()->selectedItems()) names << item->text();
    return names;
  }
  // Clicks go to the viewport, the child widget that receives the mouse in an item view;
  // visualItemRect() is in its coordinates. The row must exist, as item() returns null otherwise.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                      list()->visualItemRect(list()->item(row)).center());
  }
  // Gives -1 for a missing name, the same value Search_Open_Conf() returns, so the two can be
  // compared directly.
  int RowOf(const QString& name) {
    const QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list()->row(found.front());
  }

  TFOpenConf window;
};

TEST_F(OpenConfWindow, HasItsControlsAndAResizableClientArea) {
  ASSERT_NE(list(), nullptr);
  ASSERT_NE(button("Btn_OK"), nullptr);
  ASSERT_NE(button("Btn_Cancel"), nullptr);
  ASSERT_NE(label("Label1"), nullptr);
  EXPECT_EQ(label("L_SW_Code")->text(), QStringLiteral("CV40521"));
  EXPECT_EQ(window.size(), QSize(377, 351));
  EXPECT_NE(window.minimumSize(), window.maximumSize());
}

TEST_F(OpenConfWindow, ListStretchesWithTheWindow) {
  window.show();
  const QSize before = list()->size();
  window.resize(500, 480);
  // Lets pending layout work finish before the new size is read.
  QCoreApplication::processEvents();
  // The list takes the whole growth: 123 pixels in width and 129 in height.
  EXPECT_EQ(list()->width() - before.width(), 500 - 377);
  EXPECT_EQ(list()->height() - before.height(), 480 - 351);
}

TEST_F(OpenConfWindow, TakesItsTextsFromTheStringTable) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Open Configuration"));
  EXPECT_EQ(label("L_SW_Desc")->text(), QStringLiteral("Open an Existing Configuration"));
  EXPECT_EQ(label("Label1")->text(), QStringLiteral("List of Avaliable Configurations"));
  EXPECT_EQ(button("Btn_OK")->text(), QStringLiteral("OK"));
  EXPECT_EQ(button("Btn_Cancel")->text(), QStringLiteral("Cancel"));
}

TEST_F(OpenConfWindow, SetLangFollowsAChangedStringTable) {
  // Distinct texts per slot, T200 to T204, show that each control reads its own slot.
  for (int slot = 200; slot <= 204; ++slot) texts.Set(slot, "T" + std::to_string(slot));
  window.Set_Lang();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("T200"));
  EXPECT_EQ(label("L_SW_Desc")->text(), QStringLiteral("T201"));
  EXPECT_EQ(label("Label1")->text(), QStringLiteral("T202"));
  EXPECT_EQ(button("Btn_OK")->text(), QStringLiteral("T203"));
  EXPECT_EQ(button("Btn_Cancel")->text(), QStringLiteral("T204"));
}

TEST_F(OpenConfWindow, ListsTheFoldersInTheFileSystemOrder) {
  for (const char* name : {"Gamma", "alpha", "Beta"}) AddConfiguration(name);
  // A plain file among the folders must not be listed, so the size below is 3 and not 4.
  test::WriteFile(workspace.ProjectsDir + "/notes.txt", "not a configuration");
  window.show();
  QStringList expected;
  // The expected order comes from the same folder scan, because a fixed order would fail on
  // another file system.
  for (const std::string& name : Load_Existing_Configuration(workspace.ProjectsDir))
    expected << QString::fromStdString(name);
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(window.SL.size(), 3u);
  EXPECT_EQ(QString::fromStdString(window.SL[1]), expected[1]);
}

TEST_F(OpenConfWindow, PreselectsTheOpenConfigurationAsListed) {
  for (const char* name : {"Gamma", "plant b", "Alpha"}) AddConfiguration(name);
  // Opened in capitals while the folder is in small letters: the match ignores case, and Name_Conf
  // takes the spelling of the list.
  SetOpen("PLANT B");
  window.show();
  EXPECT_EQ(Selected(), QStringList{QStringLiteral("plant b")});
  EXPECT_EQ(list()->currentRow(), RowOf(QStringLiteral("plant b")));
  EXPECT_EQ(window.Name_Conf, "plant b");
  EXPECT_EQ(window.Search_Open_Conf("Plant B"), RowOf(QStringLiteral("plant b")));
  EXPECT_EQ(window.Search_Open_Conf("missing"), -1);
}

// Whatever order the file system lists them in, each one is found at its own row.
TEST_F(OpenConfWindow, PreselectsTheOpenConfigurationAtAnyRow) {
  for (const char* name : {"Gamma", "plant b", "Alpha", "delta"}) AddConfiguration(name);
  for (const std::string& listed : Load_Existing_Configuration(workspace.ProjectsDir)) {
    std::string upper = listed;
    // toupper() is undefined for negative values, which a plain char can hold, hence the detour
    // through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetOpen(upper);
    window.show();
    EXPECT_EQ(Selected(), QStringList{QString::fromStdString(listed)}) << listed;
    EXPECT_EQ(window.Name_Conf, listed);
    // Hiding makes the next show() a new showing, which rebuilds the list and preselects again.
    window.hide();
  }
}

// No configuration is open here, so the preselection falls back to row 0, whichever folder that
// is.
TEST_F(OpenConfWindow, PreselectsTheFirstEntryWhenTheOpenOneIsNotListed) {
  for (const char* name : {"Gamma", "Alpha"}) AddConfiguration(name);
  window.show();
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_EQ(Selected(), QStringList{list()->item(0)->text()});
  EXPECT_EQ(QString::fromStdString(window.Name_Conf), list()->item(0)->text());
}

TEST_F(OpenConfWindow, EmptyProjectsSelectsNothingEvenAfterAnEarlierChoice) {
  AddConfiguration("Plant A");
  window.show();
  ClickRow(0);
  EXPECT_EQ(window.Name_Conf, "Plant A");
  // OK closes the window but keeps the object, so Name_Conf still holds "Plant A" when the window
  // is shown again.
  QTest::mouseClick(button("Btn_OK"), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);

  // The folder goes away between two showings; the second must clear the list, SL and the earlier
  // choice, or a caller would get a name that no longer exists.
  std::filesystem::remove_all(workspace.ProjectsDir + "/Plant A");
  window.show();
  EXPECT_EQ(list()->count(), 0);
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_TRUE(window.SL.empty());
  EXPECT_EQ(window.Name_Conf, "");
}

TEST_F(OpenConfWindow, ClickChoosesTheClickedEntry) {
  for (const char* name : {"Gamma", "Alpha", "Beta"}) AddConfiguration(name);
  window.show();
  // The row is looked up after showing, because the list is filled then and its order is not known
  // beforehand.
  const int row = RowOf(QStringLiteral("Beta"));
  ClickRow(row);
  EXPECT_EQ(Selected(), QStringList{QStringLiteral("Beta")});
  EXPECT_EQ(window.Name_Conf, "Beta");
}

TEST_F(OpenConfWindow, ClickThatLeavesNothingSelectedChangesNothing) {
  for (const char* name : {"Gamma", "Alpha"}) AddConfiguration(name);
  window.show();
  const std::string chosen = window.Name_Conf;
  // A Ctrl+click on the selected row takes the selection away, so the window gets a click with no
  // entry to choose and must keep the earlier name.
  ClickRow(list()->currentRow(), Qt::ControlModifier);
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_EQ(window.Name_Conf, chosen);
}

// A folder added while the window is hidden has to appear without building a new window.
TEST_F(OpenConfWindow, ListIsRebuiltAtEachShowing) {
  AddConfiguration("Alpha");
  window.show();
  window.hide();
  AddConfiguration("Beta");
  window.show();
  EXPECT_EQ(list()->count(), 2);
}

TEST_F(OpenConfWindow, CancelClosesRejected) {
  AddConfiguration("Alpha");
  window.show();
  QTest::mouseClick(button("Btn_Cancel"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // A row was preselected before Cancel, so this shows that preselecting alone opens nothing.
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

}  // namespace
}  // namespace rudoridavu
