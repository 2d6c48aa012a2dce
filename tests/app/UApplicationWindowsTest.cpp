#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/UApplicationWindows.h"
#include "app/USoftOptions.h"
#include "i18n/LanguageFile.h"
#include "uisupport/WindowTest.h"

namespace rudoridavu {
namespace {

int Distance(const QRect& a, const QRect& b) { return (a.center() - b.center()).manhattanLength(); }

class StartUpNotices : public test::WindowTest {
 protected:
  StartUpNotices() { windows = std::make_unique<ApplicationWindows>(workspace, texts, MainWindowServices{}); }

  TFRudoridavueFirmWare& main() { return windows->Main(); }

  std::unique_ptr<ApplicationWindows> windows;
};

// The real message boxes: each must open over the main window, which is already on the screen.
TEST_F(StartUpNotices, WaitForTheMainWindowAndAreCentredOnIt) {
  ui::SetMessageHook(nullptr);
  QStringList seen;
  QTimer reader;
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    seen << box->text();
    EXPECT_TRUE(main().isVisible());
    EXPECT_LE(Distance(box->frameGeometry(), main().frameGeometry()), 4)
        << "box centre " << box->frameGeometry().center().x() << "," << box->frameGeometry().center().y()
        << ", main window centre " << main().frameGeometry().center().x() << "," << main().frameGeometry().center().y();
    QTest::keyClick(box, Qt::Key_Return);
  });
  reader.start(10);

  windows->ShowMainWindow(StartUpReport{{"first notice", "second notice"}});
  EXPECT_TRUE(main().isVisible());
  EXPECT_TRUE(seen.isEmpty()) << "the notices wait until the main window is on the screen";
  const QRect frame = main().frameGeometry();
  const int margins = frame.width() - main().width() + frame.height() - main().height();
  EXPECT_LE(Distance(frame, main().screen()->availableGeometry()), margins) << "the main window is in the middle";

  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, 5000));
  EXPECT_EQ(seen, (QStringList{"first notice", "second notice"}));
}

TEST_F(StartUpNotices, MalformedSettingsFileIsReportedOverTheMainWindow) {
  test::WriteFile(app / "Rudoridavu.xml", "<Conf_Settings>");
  Workspace started(app.path());
  StartUpReport report = started.StartUp(texts);
  windows->ShowMainWindow(report);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(kinds[0], ui::MessageKind::Warning);
  EXPECT_TRUE(messages[0].contains(QString::fromStdString(app / "Rudoridavu.xml.bad"))) << messages[0].toStdString();
}

QString StandardYesText() {
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text();
}

// The standard dialogs' own buttons speak the chosen language, and switch with it.
TEST_F(StartUpNotices, StandardButtonsFollowTheLanguage) {
  test::WriteFile(app / "LANGUAGE/English.lng", "STR0 = Begin\n");
  test::WriteFile(app / "LANGUAGE/Deutsch.lng", "STR0 = Anfang\n");
  std::string language = "Deutsch";
  LoadLanguage(texts, workspace.LanguageDir, language);
  windows.reset();
  windows = std::make_unique<ApplicationWindows>(workspace, texts, MainWindowServices{});
  EXPECT_EQ(StandardYesText().remove('&'), "Ja");

  TFSoftOptions* options = windows->Windows().softOptions;
  options->show();
  QTest::mouseClick(options->findChild<QWidget*>("L_L2"), Qt::LeftButton);  // English, after Deutsch
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(texts[0], "Begin");
  EXPECT_EQ(StandardYesText(), "&Yes");

  windows.reset();
  EXPECT_EQ(StandardYesText(), "&Yes") << "a closed program leaves no translation behind";
}

}  // namespace
}  // namespace rudoridavu
