/*
 * Starts the application in German once per window and checks that no visible text is still
 * English and that none is cut off. The fixture fills the application folder with the language
 * files and the sample project, starts the workspace on it and builds the windows from it. The
 * test takes one window from its parameter, shows it, and walks its buttons, labels, group boxes
 * and tabs. What counts as "still English" is worked out by comparing the fixture's English table
 * with the German one that StartUp loaded.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <set>

#include "app/UAbout.h"
#include "app/UApplicationWindows.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/UImportEDEFile.h"
#include "comm/UParGen.h"
#include "ui/UiStyle.h"
#include "uisupport/WindowTest.h"
#include "update/UBootTCP.h"

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

// The texts the German file gives in place of an English text; an English
// text that German keeps as it stands ("OK", "BACnet") is not among them.
std::set<QString> EnglishTextsGermanReplaces(const StringTable& english, const StringTable& german) {
  // Collected first because an English text may also be the German text of some other entry. A
  // window showing such a word can be right, so it must not be reported.
  std::set<QString> germanTexts;
  for (const std::string& text : german.Texts()) germanTexts.insert(ui::Q(text).trimmed());
  for (const AddedText& message : AddedTexts()) germanTexts.insert(ui::Q(german[message.id]).trimmed());
  std::set<QString> replaced;
  auto consider = [&](const std::string& before, const std::string& after) {
    const QString text = ui::Q(before).trimmed();
    if (before != after && !text.isEmpty() && !germanTexts.contains(text)) replaced.insert(text);
  };
  // Numbered slots and added texts are looked up by the same index in both tables, so each English
  // text meets its own translation.
  for (int slot = 0; slot < StringTable::kSlotCount; ++slot) consider(english[slot], german[slot]);
  for (const AddedText& message : AddedTexts()) consider(english[message.id], german[message.id]);
  return replaced;
}

// Qt marks a shortcut letter with '&', so "&Datei" has to become "Datei" before it is looked up.
QString Plain(QString text) { return text.remove('&').trimmed(); }

// Whether a widget's text shows whole: it is as wide as its text, or wraps
// within its height.
bool ShowsWhole(const QWidget* widget) {
  // The width hint of a wrapping label says little, so the height its text needs at the present
  // width decides. One pixel is tolerated: a need of 41 in a height of 40 passes.
  if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->wordWrap()) {
    return label->heightForWidth(label->width()) <= label->height() + 1;
  }
  return widget->sizeHint().width() <= widget->width() + 1;
}

// The function runs in the test body, after the fixture has built the windows; a pointer could not
// be given here, as no window exists when the cases are listed.
struct GermanWindowCase {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> window;
};

// googletest finds this by its name and signature; without it a failing case is printed as raw
// bytes.
void PrintTo(const GermanWindowCase& windowCase, std::ostream* os) { *os << windowCase.name; }

class GermanWindows : public test::WindowTest, public testing::WithParamInterface<GermanWindowCase> {
 protected:
  // The files must be in place before StartUp, which takes the language and the last project from
  // the settings file written here.
  GermanWindows() {
    const fs::path resources = fs::path(RUDORIDAVU_SOURCE_DIR) / "resources";
    fs::copy(resources / "LANGUAGE", app / "LANGUAGE",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Without overwrite_existing this copy throws if a sample file is already there.
    fs::copy(resources / "sample", app / "PROJECTS/Sample", fs::copy_options::recursive);
    test::WriteFile(app / "Rudoridavu.xml",
                    "<Conf_Settings><lastproj><projectname>Sample</projectname></lastproj>"
                    "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    english.LoadDefaultTexts();
    workspace.StartUp(texts);
    // A constructor cannot use ASSERT, so a wrong start is reported here and the test still runs
    // on.
    EXPECT_EQ(workspace.LanguageName, "Deutsch");
    EXPECT_EQ(workspace.ActiveProjectName, "Sample");
    windows = std::make_unique<ApplicationWindows>(workspace, texts, MainWindowServices{});
  }

  StringTable english;
  // As a member of the derived class it is destroyed before the inherited workspace and texts it
  // was built from.
  std::unique_ptr<ApplicationWindows> windows;
};

// Every text a window shows in German is German where the file translates it,
// and shows whole: a longer text makes its button or label grow or wrap.
TEST_P(GermanWindows, ShowEveryTextTranslatedAndWhole) {
  QWidget* window = GetParam().window(*windows);
  // The cast gives null for other windows, so only TFParGen gets the height, and it gets it before
  // it is shown.
  if (auto* parGen = qobject_cast<TFParGen*>(window)) parGen->SetAvailableScreenHeight(1040);
  window->show();
  // The checks below compare real widths and heights, which are settled only once the window has
  // been laid out and shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const std::set<QString> replaced = EnglishTextsGermanReplaces(english, texts);

  auto check = [&](const QWidget* widget, const QString& shown) {
    const QString text = Plain(shown);
    if (text.isEmpty()) return;
    EXPECT_FALSE(replaced.contains(text))
        << widget->objectName().toStdString() << " still says \"" << text.toStdString() << "\"";
    EXPECT_TRUE(ShowsWhole(widget)) << widget->objectName().toStdString() << " cuts \"" << text.toStdString()
                                    << "\": wants " << widget->sizeHint().width() << "x" << widget->sizeHint().height()
                                    << ", has " << widget->width() << "x" << widget->height();
  };
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // Hidden widgets are left out, among them those on tab pages that are not in front.
    if (button->isVisibleTo(window)) check(button, button->text());
  }
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->isVisibleTo(window) && label->pixmap().isNull()) check(label, label->text());
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
    if (box->isVisibleTo(window)) {
      EXPECT_FALSE(replaced.contains(Plain(box->title()))) << box->title().toStdString();
    }
  }
  for (const QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    // Tab texts are checked for every page, but like group box titles only for their language, not
    // for their width.
    for (int i = 0; i < tabs->count(); ++i) EXPECT_FALSE(replaced.contains(Plain(tabs->tabText(i))));
  }
  EXPECT_FALSE(replaced.contains(Plain(window->windowTitle()))) << window->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GermanWindows,
    testing::Values(
        GermanWindowCase{"Main", [](ApplicationWindows& w) -> QWidget* { return &w.Main(); }},
        GermanWindowCase{"NewConfiguration", [](ApplicationWindows& w) -> QWidget* { return w.Windows().newProject; }},
        GermanWindowCase{"OpenConfiguration", [](ApplicationWindows& w) -> QWidget* { return w.Windows().openConf; }},
        GermanWindowCase{"Options", [](ApplicationWindows& w) -> QWidget* { return w.Windows().softOptions; }},
        GermanWindowCase{"Communication", [](ApplicationWindows& w) -> QWidget* { return w.Windows().parGen; }},
        GermanWindowCase{"AccessEditor", [](ApplicationWindows& w) -> QWidget* { return w.Windows().accessEditor; }},
        GermanWindowCase{"EdeImport",
                         [](ApplicationWindows& w) -> QWidget* {
                           // The import window is reached through the access editor, so the cast
                           // relies on accessEditor really being a TFBACnetAccess.
                           auto* access = static_cast<TFBACnetAccess*>(w.Windows().accessEditor);
                           return access->FImportEDEFile;
                         }},
        GermanWindowCase{"DeviceUpdate", [](ApplicationWindows& w) -> QWidget* { return w.Windows().deviceUpdate; }},
        GermanWindowCase{"About", [](ApplicationWindows& w) -> QWidget* { return w.Windows().about; }}),
    [](const testing::TestParamInfo<GermanWindowCase>& param) { return param.param.name; });

}  // namespace
}  // namespace rudoridavu
