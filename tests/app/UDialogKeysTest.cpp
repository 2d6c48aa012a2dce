/*
 * Runs one set of keyboard and closing checks over six windows, each described by a row of
 * kDialogs. A row supplies callbacks that build the window, bring it to a state OK accepts, check
 * what OK left behind and, for windows that ask, make an edit. The fixture creates the
 * configuration "Plant", and Show() builds a fresh window from the row, so each way of cancelling
 * starts without edits. The tests then compare visibility, dialog result and the collected
 * messages. Rows with an edit also run in DialogQuestion, where cancelling must ask first.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "comm/UParGen.h"
#include "ui/TableGrid.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

// Every window with OK and Cancel keeps the same promise: Enter is OK, Escape
// and the close button are Cancel, and Cancel asks before it drops edits.
class DialogKeys;

// A null edit keeps a row out of DialogQuestion, so edit and question are either both set or both
// null.
struct DialogCase {
  // Becomes the suffix of the test name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  // Receives the fixture for its workspace and texts; Show() calls it again for each new window.
  std::function<std::unique_ptr<QDialog>(DialogKeys&)> make;
  // Prepares the window for OK and returns the control Enter is pressed in.
  std::function<QWidget*(QDialog&)> readyForOk;
  // What OK leaves behind.
  std::function<bool(DialogKeys&)> okDone;
  // An edit the window asks about before dropping it; none for windows that never ask.
  std::function<void(QDialog&)> edit;
  // Looks the text up when the test runs, because the fixture's table does not exist yet when
  // kDialogs is built.
  std::function<std::string(const StringTable&)> question;
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter by name
// instead of as raw bytes.
void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

class DialogKeys : public test::WindowTest, public testing::WithParamInterface<DialogCase> {
 public:
  // ASSERT_ macros return from the function and cannot be used in a constructor, so a failure here
  // is recorded and the test goes on. The OpenConfiguration row relies on this folder being at row
  // 0.
  DialogKeys() { EXPECT_EQ(CreateConfiguration(workspace, "Plant"), CreateConfigurationResult::Created); }
  ~DialogKeys() override {
    // hide() sends no close event, so an edited window goes away without asking. The pointer is
    // null when no window was made.
    if (window) window->hide();
  }

  void Show() {
    messages.clear();
    window = GetParam().make(*this);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    messages.clear();  // notices of the showing itself are not the subject here
  }
  QWidget* Focus() {
    // Falls back to the window itself when the focus is elsewhere or nowhere, so the key still
    // reaches the dialog under test.
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == window.get() ? focus : window.get();
  }
  void PressEscape() { QTest::keyClick(Focus(), Qt::Key_Escape); }
  void PressClose() { window->close(); }
  void ClickCancel() {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
  }

  // The window makers of the table below build their windows on these.
  using WindowTest::texts;
  using WindowTest::workspace;
  // Each Show() replaces it, which destroys the window of the previous round.
  std::unique_ptr<QDialog> window;
};

// Pointers to members, so a test can loop over the ways and call each on its own fixture with
// this->*cancel.
const std::pair<const char*, void (DialogKeys::*)()> kWaysToCancel[] = {{"Escape", &DialogKeys::PressEscape},
                                                                        {"close button", &DialogKeys::PressClose},
                                                                        {"Cancel", &DialogKeys::ClickCancel}};

TEST_P(DialogKeys, EnterActsAsOk) {
  Show();
  QWidget* target = GetParam().readyForOk(*window);
  // keyClick sends the key straight to target, but the focus is moved too, as it would be for a
  // person typing there.
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Return);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(GetParam().okDone(*this));
}

TEST_P(DialogKeys, EscapeAndTheCloseButtonCancelWithoutAQuestionWhenNothingChanged) {
  for (const auto& [how, cancel] : kWaysToCancel) {
    SCOPED_TRACE(how);
    Show();
    (this->*cancel)();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
  }
}

// The windows that keep edits a question protects.
class DialogQuestion : public DialogKeys {};

// Six rounds per window: three ways to cancel, each answered No and then Yes.
TEST_P(DialogQuestion, EscapeAndTheCloseButtonAskLikeCancelAfterAnEdit) {
  const QString question = QString::fromStdString(GetParam().question(texts));
  for (const auto& [how, cancel] : kWaysToCancel) {
    for (bool yes : {false, true}) {
      SCOPED_TRACE(std::string(how) + (yes ? ", answered Yes" : ", answered No"));
      Show();
      GetParam().edit(*window);
      // Set before cancelling, because the question is answered while that call is still running.
      answerYes = yes;
      (this->*cancel)();
      // Comparing the whole list also catches a question asked twice.
      EXPECT_EQ(messages, QStringList{question});
      EXPECT_EQ(window->isVisible(), !yes);
      if (yes) {
        // After No the window is still open and has no result to check.
        EXPECT_EQ(window->result(), QDialog::Rejected);
      }
      window->hide();
    }
  }
  // Checked once after all rounds: neither dropping the edits nor staying open may have written a
  // file.
  EXPECT_FALSE(fs::exists(workspace.ParGenPath()));
  EXPECT_FALSE(fs::exists(workspace.BACnetAccessPath()));
}

const DialogCase kDialogs[] = {
    {"NewConfiguration", [](DialogKeys& t) { return std::make_unique<TFNew_Project>(t.workspace, t.texts); },
     [](QDialog& w) {
       auto* name = w.findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
       name->setText(QStringLiteral("Boiler"));
       return name;
     },
     [](DialogKeys& t) { return fs::is_directory(fs::path(t.workspace.ProjectsDir) / "Boiler"); }, nullptr, nullptr},
    {"OpenConfiguration", [](DialogKeys& t) { return std::make_unique<TFOpenConf>(t.workspace, t.texts); },
     [](QDialog& w) {
       auto* list = w.findChild<QListWidget*>(QStringLiteral("ListBox1"));
       list->setCurrentRow(0);
       return list;
     },
     [](DialogKeys& t) { return static_cast<TFOpenConf&>(*t.window).Name_Conf == "Plant"; }, nullptr, nullptr},
    {"SoftwareOptions",
     [](DialogKeys& t) {
       // The version check is a stub that returns a default result, so the case needs no network.
       return std::make_unique<TFSoftOptions>(
           t.workspace, t.texts, [] { return VersionCheckResult{}; }, [] {}, QString());
     },
     [](QDialog& w) { return static_cast<QWidget*>(&w); }, [](DialogKeys&) { return true; }, nullptr, nullptr},
    {"Communication", [](DialogKeys& t) { return std::make_unique<TFParGen>(t.workspace, t.texts); },
     [](QDialog& w) { return static_cast<QWidget*>(w.findChild<QLineEdit*>(QStringLiteral("E_PORT"))); },
     [](DialogKeys& t) { return fs::exists(t.workspace.ParGenPath()); },
     [](QDialog& w) { QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("E_PORT")), "1"); },
     [](const StringTable& texts) { return texts[443]; }},
    {"BACnetAccess", [](DialogKeys& t) { return std::make_unique<TFBACnetAccess>(t.workspace, t.texts); },
     [](QDialog& w) { return static_cast<QWidget*>(static_cast<TFBACnetAccess&>(w).PC_BACnet->tabBar()); },
     [](DialogKeys& t) { return fs::exists(t.workspace.BACnetAccessPath()); },
     [](QDialog& w) {
       ui::TableGrid* grid = static_cast<TFBACnetAccess&>(w).ACG1;
       grid->setFocus();
       grid->setCurrentIndex(grid->model()->index(0, 17));  // the mnemonic
       QTest::keyClick(grid, Qt::Key_F2);
       // The line edit exists while the cell is being edited, so it is looked up after F2 has
       // opened it; Return then commits the typed x.
       auto* editor = grid->viewport()->findChild<QLineEdit*>();
       QTest::keyClicks(editor, "x");
       QTest::keyClick(editor, Qt::Key_Return);
       QCoreApplication::processEvents();  // the grid ends the edit on a queued call
     },
     [](const StringTable& texts) { return texts[Msg::AccessUnsavedChanges]; }},
    {"ImportEde",
     [](DialogKeys& t) {
       auto window = std::make_unique<TFImportEDEFile>(t.texts);
       // Set while the pointer still has the derived type; after the conversion below EDE_File is
       // out of reach without a cast.
       window->EDE_File = std::string(RUDORIDAVU_FIXTURES) + "/ede/plant.csv";
       return std::unique_ptr<QDialog>(std::move(window));
     },
     [](QDialog& w) {
       auto* address = w.findChild<QLineEdit*>(QStringLiteral("E_Address"));
       address->setText(QStringLiteral("10.0.0.5"));
       return address;
     },
     [](DialogKeys&) { return true; },
     [](QDialog& w) {
       ui::TableGrid* grid = static_cast<TFImportEDEFile&>(w).SG_EDE;
       grid->setFocus();
       grid->setCurrentIndex(grid->model()->index(0, 0));  // the first object's Import box
       QTest::keyClick(grid, Qt::Key_Space);
     },
     [](const StringTable& texts) { return texts[Msg::EdeUnsavedChoices]; }},
};

std::vector<DialogCase> AskingDialogs() {
  std::vector<DialogCase> asking;
  for (const DialogCase& dialog : kDialogs) {
    // An empty std::function tests false, so Communication, BACnetAccess and ImportEde stay and
    // the other three drop out.
    if (dialog.edit) asking.push_back(dialog);
  }
  return asking;
}

std::string CaseName(const testing::TestParamInfo<DialogCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Windows, DialogKeys, testing::ValuesIn(kDialogs), CaseName);
// TEST_P bodies belong to the suite they name, so deriving from DialogKeys does not repeat its
// tests here: this gives one test over three rows, the line above two tests over six.
INSTANTIATE_TEST_SUITE_P(Windows, DialogQuestion, testing::ValuesIn(AskingDialogs()), CaseName);

}  // namespace
}  // namespace rudoridavu
