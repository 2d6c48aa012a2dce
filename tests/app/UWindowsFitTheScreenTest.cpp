/*
 * Shows the program's windows against two small screen areas and checks that each fits with its
 * frame and keeps its buttons in view. The fixture copies the sample project, opens it, sets the
 * screen area and only then builds the windows, since they size themselves from that area. Each
 * test combines one screen with one window, which it fetches by a function from the finished set.
 */
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/UAbout.h"
#include "app/UApplicationWindows.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "ui/WindowPlacement.h"
#include "uisupport/WindowTest.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

// A small screen's free area: the screen less a task bar 40 pixels high.
struct ScreenCase {
  const char* name;
  QRect area;
};

void PrintTo(const ScreenCase& screen, std::ostream* os) { *os << screen.name; }

// Holds a function rather than a pointer, because the parameters are made when the tests are
// registered, long before the fixture builds any window.
struct ShownWindow {
  const char* name;
  std::function<QWidget*(ApplicationWindows&)> window;
};

void PrintTo(const ShownWindow& window, std::ostream* os) { *os << window.name; }

// Looks at the parents only and stops below the window, so neither the widget nor the window
// itself counts as the scroll area. Tables and lists count as well, since they derive from
// QAbstractScrollArea.
bool InsideAScrollArea(const QWidget* widget, const QWidget* window) {
  for (const QWidget* above = widget->parentWidget(); above != nullptr && above != window;
       above = above->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea*>(above) != nullptr) return true;
  }
  return false;
}

class WindowsOnASmallScreen : public test::WindowTest,
                              public testing::WithParamInterface<std::tuple<ScreenCase, ShownWindow>> {
 protected:
  WindowsOnASmallScreen() {
    // A recursive copy creates the Sample folder but not the folders above it, so PROJECTS must
    // already exist in the test folder.
    fs::copy(fs::path(RUDORIDAVU_SOURCE_DIR) / "resources/sample", app / "PROJECTS/Sample",
             fs::copy_options::recursive);
    OpenConfiguration(workspace, "Sample");
    // The windows take their sizes from the screen when they are made, and again when they show.
    ui::SetScreenAreaStandIn(std::get<0>(GetParam()).area);
    windows = std::make_unique<ApplicationWindows>(workspace, texts, MainWindowServices{});
  }

  std::unique_ptr<ApplicationWindows> windows;
};

// No window opens wider or taller than the free area of the screen, frame
// included; its buttons stay in reach, and what needs more room scrolls.
TEST_P(WindowsOnASmallScreen, OpenWithinTheFreeAreaWithTheirButtonsInReach) {
  const QRect area = std::get<0>(GetParam()).area;
  // The window's function may also prepare it, so it has to run before show().
  QWidget* window = std::get<1>(GetParam()).window(*windows);
  window->show();
  ASSERT_TRUE(window->isVisible());
  // size() leaves out the title bar and borders, so they are added. With a frame 31 pixels high, a
  // window on the 728 pixel area may be at most 697 high.
  const QSize frame = window->size() + ui::FrameSize(window);
  EXPECT_LE(frame.width(), area.width());
  EXPECT_LE(frame.height(), area.height());
  int buttons = 0;
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    // A button inside a scroll area may lie outside the view until the user scrolls to it, so it
    // is not held to the window's edges.
    if (!button->isVisibleTo(window) || InsideAScrollArea(button, window)) continue;
    ++buttons;
    // Button positions are relative to their parent; mapped to the window, the whole rectangle
    // must lie inside it, not just a corner.
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(window->rect().contains(place)) << button->objectName().toStdString() << " is out of reach";
  }
  // Without this, a window whose buttons were all hidden or scrolled would pass with nothing
  // checked.
  EXPECT_GT(buttons, 0);
  window->hide();
}

// Two screens by nine windows make 18 tests. The areas follow from the screens' heights: 768 - 40
// = 728 and 800 - 40 = 760.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsOnASmallScreen,
    testing::Combine(
        testing::Values(ScreenCase{"Screen1024x768", QRect(0, 0, 1024, 728)},
                        ScreenCase{"Screen1280x800", QRect(0, 0, 1280, 760)}),
        testing::
            Values(ShownWindow{"Main", [](ApplicationWindows& w) -> QWidget* { return &w.Main(); }},
                   ShownWindow{"NewConfiguration",
                               [](ApplicationWindows& w) -> QWidget* { return w.Windows().newProject; }},
                   ShownWindow{"OpenConfiguration",
                               [](ApplicationWindows& w) -> QWidget* { return w.Windows().openConf; }},
                   ShownWindow{"Options", [](ApplicationWindows& w) -> QWidget* { return w.Windows().softOptions; }},
                   ShownWindow{"About", [](ApplicationWindows& w) -> QWidget* { return w.Windows().about; }},
                   ShownWindow{"Communication", [](ApplicationWindows& w) -> QWidget* { return w.Windows().parGen; }},
                   ShownWindow{"AccessEditor",
                               [](ApplicationWindows& w) -> QWidget* { return w.Windows().accessEditor; }},
                   ShownWindow{
                       "EdeImport",
                       [](ApplicationWindows& w) -> QWidget* {
                         // The import window belongs to the access editor and is reached through
                         // it. Its file is set here so that it opens with a real table to lay out.
                         TFImportEDEFile* import =
                             static_cast<TFBACnetAccess*>(w.Windows().accessEditor)->FImportEDEFile;
                         import->EDE_File = std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/ede/plant.csv";
                         return import;
                       }},
                   ShownWindow{"DeviceUpdate",
                               [](ApplicationWindows& w) -> QWidget* { return w.Windows().deviceUpdate; }})),
    [](const testing::TestParamInfo<std::tuple<ScreenCase, ShownWindow>>& param) {
      // GoogleTest allows only letters, digits and underscores here, so a case gets a name such as
      // Screen1024x768_Main.
      return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
}  // namespace rudoridavu
