/*
 * Drives the window that creates a configuration through its real controls, found by object name,
 * and checks both the window and the folders on disk. Type() shows the window and enters a name,
 * then OK, Enter or Cancel ends the round. A refused name must leave the window open with one
 * message and no configuration open; an accepted one must close it and make the project folder
 * with an empty bin. Messages and their kinds are collected by the base fixture, which also owns
 * the workspace and the string table the window is built on.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "app/UNew_Project.h"
#include "uisupport/WindowTest.h"

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

class NewProjectWindow : public test::WindowTest {
 protected:
  // The window is built but not shown, so tests of size and texts see what construction alone sets
  // up.
  NewProjectWindow() : window(workspace, texts) {}
  ~NewProjectWindow() override { window.hide(); }

  // findChild returns null when no control has that name and type; the first test asserts the
  // controls the others use without checking.
  QLineEdit* edit() { return window.findChild<QLineEdit*>(QStringLiteral("E_New_Proj")); }
  QPushButton* button(const char* name) { return window.findChild<QPushButton*>(QString::fromLatin1(name)); }
  QLabel* label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

  // Shows the window as the user meets it and types the name.
  void Type(const QString& name) {
    // Showing empties the field, so it has to come before the typing. An empty name sends no keys
    // and just shows the window.
    window.show();
    QTest::keyClicks(edit(), name);
  }
  void ClickOk() { QTest::mouseClick(button("Btn_OK"), Qt::LeftButton); }

  std::vector<std::string> Projects() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(workspace.ProjectsDir)) names.push_back(entry.path().filename());
    // A directory iterator gives no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

  TFNew_Project window;
};

TEST_F(NewProjectWindow, HasItsControlsAndAFixedClientArea) {
  ASSERT_NE(edit(), nullptr);
  ASSERT_NE(button("Btn_OK"), nullptr);
  ASSERT_NE(button("Btn_Cancel"), nullptr);
  ASSERT_NE(label("Label1"), nullptr);
  EXPECT_EQ(label("L_SW_Code")->text(), QStringLiteral("CV40521"));
  EXPECT_EQ(window.size(), QSize(331, 162));
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(NewProjectWindow, TakesItsTextsFromTheStringTable) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Create New Configuration"));
  EXPECT_EQ(label("L_SW_Desc")->text(), QStringLiteral("Create New Configuration"));
  EXPECT_EQ(label("Label1")->text(), QStringLiteral("Name of the new Configuration"));
  EXPECT_EQ(button("Btn_OK")->text(), QStringLiteral("OK"));
  EXPECT_EQ(button("Btn_Cancel")->text(), QStringLiteral("Cancel"));
}

TEST_F(NewProjectWindow, SetLangFollowsAChangedStringTable) {
  // Each slot gets its own number as text, such as T102 for slot 102, so two controls with swapped
  // slots would fail.
  for (int slot = 100; slot <= 104; ++slot) texts.Set(slot, "T" + std::to_string(slot));
  // The controls hold the old texts until this call copies the changed slots into them.
  window.Set_Lang();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("T100"));
  EXPECT_EQ(label("L_SW_Desc")->text(), QStringLiteral("T101"));
  EXPECT_EQ(label("Label1")->text(), QStringLiteral("T102"));
  EXPECT_EQ(button("Btn_OK")->text(), QStringLiteral("T103"));
  EXPECT_EQ(button("Btn_Cancel")->text(), QStringLiteral("T104"));
}

TEST_F(NewProjectWindow, ShowingEmptiesTheFieldAndFocusesIt) {
  Type(QStringLiteral("left over"));
  window.hide();
  window.show();
  EXPECT_TRUE(edit()->text().isEmpty());
  // Asks the window for its own focus child, which does not depend on the window being the active
  // one on the desktop.
  EXPECT_EQ(window.focusWidget(), edit());
}

TEST_F(NewProjectWindow, EmptyNameShowsItsMessageAndStaysOpen) {
  Type(QString());
  ClickOk();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Error! Name Project is not valid")});
  EXPECT_EQ(kinds, std::vector<ui::MessageKind>{ui::MessageKind::Error});
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

TEST_F(NewProjectWindow, ExistingFolderShowsItsMessageAndKeepsTheName) {
  // Made directly on disk, so the refusal must come from finding the folder and not from an
  // earlier creation through the window.
  test::MakeFolders(workspace.ProjectsDir + "/Plant A");
  Type(QStringLiteral("Plant A"));
  ClickOk();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Error! Name project is not valid because directory already exists")});
  EXPECT_TRUE(window.isVisible());
  // The refused name stays in the field, so the user can correct it instead of typing it again.
  EXPECT_EQ(edit()->text(), QStringLiteral("Plant A"));
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

TEST_F(NewProjectWindow, NameWithASeparatorShowsItsMessageAndCreatesNothing) {
  Type(QStringLiteral("x/y"));
  ClickOk();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Error! Name project is not valid")});
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(edit()->text(), QStringLiteral("x/y"));
  // Creating x/y as a path would leave a folder x behind; an empty project folder rules that out.
  EXPECT_TRUE(Projects().empty());
}

TEST_F(NewProjectWindow, RefusalReadsTheMessageFromTheCurrentTable) {
  // Changed after the window was built and without Set_Lang(), so the text has to be read at the
  // moment of refusal.
  texts.Set(107, "Name missing");
  Type(QString());
  ClickOk();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Name missing")});
}

TEST_F(NewProjectWindow, OkCreatesAnEmptyBinAndClosesAccepted) {
  Type(QStringLiteral("Plant A"));
  ClickOk();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  const std::string folder = workspace.ProjectsDir + "/Plant A";
  EXPECT_EQ(workspace.ActiveProjectName, "Plant A");
  EXPECT_EQ(workspace.ActiveProjectDir, folder);
  EXPECT_EQ(workspace.ParGenPath(), folder + "/ParGen.xml");
  std::vector<std::string> inside;
  for (const auto& entry : fs::directory_iterator(folder)) inside.push_back(entry.path().filename());
  // A new configuration holds nothing but bin: ParGenPath() already names ParGen.xml, yet the file
  // is not written here.
  EXPECT_EQ(inside, std::vector<std::string>{"bin"});
  EXPECT_TRUE(fs::is_empty(folder + "/bin"));
}

TEST_F(NewProjectWindow, EnterInTheFieldCreates) {
  Type(QStringLiteral("Plant B"));
  QTest::keyClick(edit(), Qt::Key_Return);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Projects(), std::vector<std::string>{"Plant B"});
}

// An Enter the field left unhandled would go on to the dialog and could press its default button
// as well. The empty name makes this visible, since each OK would add one more error message while
// the window stays open.
TEST_F(NewProjectWindow, EnterIsConsumedSoOkActsOnce) {
  Type(QString());
  QTest::keyClick(edit(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(window.isVisible());
}

TEST_F(NewProjectWindow, CancelClosesRejectedAndCreatesNothing) {
  Type(QStringLiteral("Plant C"));
  QTest::mouseClick(button("Btn_Cancel"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // A name was typed before cancelling, so this shows that typing alone leaves nothing on disk.
  EXPECT_TRUE(Projects().empty());
  EXPECT_FALSE(workspace.IsConfigurationOpen());
}

}  // namespace
}  // namespace rudoridavu
