/*
 * Opens the program's windows in each shipped language and in a made-up, longer one, and checks
 * that no replaced English text remains and that no text is cut. The fixture installs the language
 * files, names the language in the settings file and lets the workspace start up from it, as the
 * program would. A second table with the English defaults serves as the source of the made-up
 * language and as the measure of what should have been translated.
 */
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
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
#include "bacnet/ede/UImportEDEFile.h"
#include "comm/UParGen.h"
#include "text/TextTrim.h"
#include "ui/Dialogs.h"
#include "ui/UiStyle.h"
#include "ui/WindowPlacement.h"
#include "uisupport/WindowTest.h"
#include "update/UBootTCP.h"

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

// Twice as long as English, blanks kept: a language no window was laid out for.
constexpr const char* kDoubled = "Doubled";
// The paragraph sign ¶ in UTF-8; a language file puts it around a text whose outer blanks count.
constexpr const char* kPilcrow = "\xC2\xB6";

// Each text gains ten characters inside its own outer blanks. "Page " has its first letter at 0
// and its last at 3, and becomes ¶Xxxx Page Xxxx ¶, so the blank before a page number survives.
std::string DoubledLanguageFile(const StringTable& english) {
  std::string file;
  for (int slot = 0; slot < StringTable::kSlotCount; ++slot) {
    const std::string& text = english[slot];
    // A text of blanks has no first letter: the search would give npos, and substr() throws on
    // that. Such slots are simply left out of the file.
    if (IsBlank(text)) continue;
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    file += "STR" + std::to_string(slot) + " = " + kPilcrow + text.substr(0, first) + "Xxxx " +
            text.substr(first, last - first + 1) + " Xxxx" + text.substr(last + 1) + kPilcrow + "\n";
  }
  return file;
}

// The texts a language gives in place of an English text; an English text
// it keeps as it stands ("OK", "BACnet") is not among them.
std::set<QString> EnglishTextsReplaced(const StringTable& english, const StringTable& translated) {
  // Everything the language can rightly show. If one slot turns "Start" into "Beginn" while
  // another slot's translation is "Start", seeing "Start" proves nothing, so it must not be
  // reported.
  std::set<QString> translations;
  for (const std::string& text : translated.Texts()) translations.insert(ui::Q(text).trimmed());
  for (const AddedText& message : AddedTexts()) translations.insert(ui::Q(translated[message.id]).trimmed());
  std::set<QString> replaced;
  // Takes a text only if the language changes it, it is not blank and it is no translation of
  // something else. Texts are trimmed because the shown ones are compared trimmed too.
  auto consider = [&](const std::string& before, const std::string& after) {
    const QString text = ui::Q(before).trimmed();
    if (before != after && !text.isEmpty() && !translations.contains(text)) replaced.insert(text);
  };
  for (int slot = 0; slot < StringTable::kSlotCount; ++slot) consider(english[slot], translated[slot]);
  for (const AddedText& message : AddedTexts()) consider(english[message.id], translated[message.id]);
  return replaced;
}

// Qt marks a shortcut letter with & in the text, which the user does not see as such. The copy
// taken by value is the one changed.
QString Plain(QString text) { return text.remove('&').trimmed(); }

// Whether a widget's text shows whole: it is as wide as its text, or wraps within its height.
bool ShowsWhole(const QWidget* widget) {
  // A wrapping label is judged by the height its text needs at its present width, since its width
  // alone does not tell whether lines are lost. Both checks allow one pixel for rounding.
  if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->wordWrap()) {
    return label->heightForWidth(label->width()) <= label->height() + 1;
  }
  return widget->sizeHint().width() <= widget->width() + 1;
}

// The flags default to false so that most rows need only a name and a function; a row that sets
// the second must spell out the first.
struct WindowCase {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> window;
  bool fixedTexts = false;        // the About window's texts are its own, in no language file
  bool widensForCaption = false;  // the window grows where its caption needs it
};

void PrintTo(const WindowCase& windowCase, std::ostream* os) { *os << windowCase.name; }

// The name is the language file's name and may hold accented letters; the test name keeps to the
// plain letters GoogleTest accepts.
struct LanguageCase {
  const char* name;
  const char* testName;
};

void PrintTo(const LanguageCase& language, std::ostream* os) { *os << language.testName; }

class WindowsInLanguage : public test::WindowTest,
                          public testing::WithParamInterface<std::tuple<LanguageCase, WindowCase>> {
 protected:
  // The order matters: the defaults must be loaded before the longer file is made from them, and
  // all files must lie in the folder before StartUp() reads them. The windows come last, so that
  // they are built with the language already loaded.
  WindowsInLanguage() {
    const fs::path resources = fs::path(RUDORIDAVU_SOURCE_DIR) / "resources";
    // Overwriting is allowed because the test folder may already hold language files; without it
    // the copy would fail on the first one present.
    fs::copy(resources / "LANGUAGE", app / "LANGUAGE",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(resources / "sample", app / "PROJECTS/Sample", fs::copy_options::recursive);
    english.LoadDefaultTexts();
    const std::string name = Language().name;
    if (name == kDoubled) test::WriteFile(app / ("LANGUAGE/" + name + ".lng"), DoubledLanguageFile(english));
    test::WriteFile(app / "Rudoridavu.xml",
                    "<Conf_Settings><lastproj><projectname>Sample</projectname></lastproj><lastlang><language>" + name +
                        "</language></lastlang></Conf_Settings>");
    workspace.StartUp(texts);
    // If start-up had not taken the language or the project, the tests below would measure the
    // wrong texts; this makes that visible at once.
    EXPECT_EQ(workspace.LanguageName, name);
    EXPECT_EQ(workspace.ActiveProjectName, "Sample");
    windows = std::make_unique<ApplicationWindows>(workspace, texts, MainWindowServices{});
  }

  static const LanguageCase& Language() { return std::get<0>(GetParam()); }
  static const WindowCase& Window() { return std::get<1>(GetParam()); }

  // Stays English throughout, while the fixture's texts hold the language under test.
  StringTable english;
  std::unique_ptr<ApplicationWindows> windows;
};

// Every text a window shows is in its language where the language file
// translates it, and shows whole: a longer text makes its button grow, its
// label wrap and its column widen.
TEST_P(WindowsInLanguage, ShowEveryTextTranslatedAndWhole) {
  QWidget* window = Window().window(*windows);
  // The cast gives null for the other windows, so only the communication window gets this height,
  // and it gets it before it is laid out for showing.
  if (auto* parGen = qobject_cast<TFParGen*>(window)) parGen->SetAvailableScreenHeight(1040);
  window->show();
  // Widths and heights are read below, so the window must be on screen with its layout done.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // The doubled texts only show what does not fit; every shipped text must also be translated.
  const bool translationChecked = std::string(Language().name) != kDoubled && !Window().fixedTexts;
  // With an empty set no text can be reported as untranslated, and only the checks for cut texts
  // remain in force.
  const std::set<QString> replaced = translationChecked ? EnglishTextsReplaced(english, texts) : std::set<QString>{};

  auto checkText = [&](const QString& shown, const std::string& where) {
    EXPECT_FALSE(replaced.contains(Plain(shown))) << where << " still says \"" << Plain(shown).toStdString() << "\"";
  };
  auto checkWidget = [&](const QWidget* widget, const QString& shown) {
    // A button or label without text has nothing to translate or cut.
    if (Plain(shown).isEmpty()) return;
    checkText(shown, widget->objectName().toStdString());
    EXPECT_TRUE(ShowsWhole(widget)) << widget->objectName().toStdString() << " cuts \"" << shown.toStdString()
                                    << "\": wants " << widget->sizeHint().width() << ", has " << widget->width();
  };
  // QAbstractButton also covers check boxes and radio buttons, so their texts are checked with
  // those of the push buttons.
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(window)) checkWidget(button, button->text());
  }
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    // A label that carries a picture has no text to measure.
    if (label->isVisibleTo(window) && label->pixmap().isNull()) checkWidget(label, label->text());
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
    if (box->isVisibleTo(window)) checkText(box->title(), "group box");
  }
  for (const QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    // Titles are checked for all tabs, including those whose pages are not in front; hidden pages'
    // labels and buttons are skipped above.
    for (int i = 0; i < tabs->count(); ++i) checkText(tabs->tabText(i), "tab");
  }
  for (const QHeaderView* header : window->findChildren<QHeaderView*>()) {
    if (!header->isVisibleTo(window) || header->orientation() != Qt::Horizontal) continue;
    for (int section = 0; section < header->count(); ++section) {
      // A hidden column has size 0 and would always seem cut.
      if (header->isSectionHidden(section)) continue;
      const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
      checkText(title, "column title");
      // The size hint is the width the header wants for this title, so a narrower column would cut
      // it.
      EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section))
          << "column title \"" << title.toStdString() << "\" is cut";
    }
  }
  checkText(window->windowTitle(), "window title");
  if (Window().widensForCaption) {
    // The caption shows whole on the title bar, as far as the screen's width allows.
    const int screenRoom = ui::AvailableScreenArea(window).width() - ui::FrameSize(window).width();
    const int captionWidth = ui::MessageBoxWidthForTitle(window->windowTitle(), ui::TitleBarFont(), 0);
    // The smaller of the two is asked for: a caption needing 900 pixels where the screen leaves
    // 800 demands only 800, since the window cannot grow past that.
    EXPECT_GE(window->width(), std::min(captionWidth, screenRoom))
        << "the title bar cuts \"" << window->windowTitle().toStdString() << "\"";
  }
}

// Five languages by ten windows make 50 tests. The accented names are split because a hex escape
// swallows every hex digit after it: the "a" of "ais" would be read as part of \xA7.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsInLanguage,
    testing::Combine(
        testing::Values(LanguageCase{"Deutsch", "German"},
                        LanguageCase{"Fran\xC3\xA7"
                                     "ais",
                                     "French"},
                        LanguageCase{"Espa\xC3\xB1"
                                     "ol",
                                     "Spanish"},
                        LanguageCase{"Italiano", "Italian"}, LanguageCase{kDoubled, "Doubled"}),
        testing::Values(
            WindowCase{"Main", [](ApplicationWindows& w) -> QWidget* { return &w.Main(); }},
            WindowCase{"NewConfiguration", [](ApplicationWindows& w) -> QWidget* { return w.Windows().newProject; }},
            WindowCase{"OpenConfiguration", [](ApplicationWindows& w) -> QWidget* { return w.Windows().openConf; }},
            WindowCase{"Options", [](ApplicationWindows& w) -> QWidget* { return w.Windows().softOptions; }},
            WindowCase{"Communication", [](ApplicationWindows& w) -> QWidget* { return w.Windows().parGen; }},
            WindowCase{"AccessEditor", [](ApplicationWindows& w) -> QWidget* { return w.Windows().accessEditor; }},
            WindowCase{"ModbusMap",
                       [](ApplicationWindows& w) -> QWidget* {
                         // The same access editor with its third page in front, counted from 0.
                         // Only visible labels and buttons are measured, so this page needs a case
                         // of its own.
                         auto* access = static_cast<TFBACnetAccess*>(w.Windows().accessEditor);
                         access->PC_BACnet->setCurrentIndex(2);
                         return access;
                       }},
            WindowCase{"EdeImport",
                       [](ApplicationWindows& w) -> QWidget* {
                         return static_cast<TFBACnetAccess*>(w.Windows().accessEditor)->FImportEDEFile;
                       }},
            WindowCase{"DeviceUpdate", [](ApplicationWindows& w) -> QWidget* { return w.Windows().deviceUpdate; },
                       false, true},
            WindowCase{"About", [](ApplicationWindows& w) -> QWidget* { return w.Windows().about; }, true})),
    [](const testing::TestParamInfo<std::tuple<LanguageCase, WindowCase>>& param) {
      // Joins the plain language name with the window's, as in German_Main.
      return std::string(std::get<0>(param.param).testName) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace rudoridavu
