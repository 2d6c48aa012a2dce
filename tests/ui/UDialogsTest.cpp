#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "ui/Dialogs.h"

namespace rudoridavu {
namespace {

const QString kLongTitle =
    QStringLiteral("Rudoridavu - BACnet Master / Modbus TCP Slave - Converter - Set BACnet Access");

int TitleWidth(const QString& title) { return QFontMetrics(ui::TitleBarFont()).horizontalAdvance(title); }

TEST(MessageBoxWidth, LeavesRoomBesideTheTitleButNeverPassesTheScreen) {
  const int title = TitleWidth(kLongTitle);
  EXPECT_GT(ui::MessageBoxWidthForTitle(kLongTitle, ui::TitleBarFont(), 4000), title);
  EXPECT_GT(ui::MessageBoxWidthForTitle(kLongTitle, ui::TitleBarFont(), 0), title) << "no screen known";
  EXPECT_EQ(ui::MessageBoxWidthForTitle(kLongTitle, ui::TitleBarFont(), title / 2), title / 2);
  EXPECT_LT(ui::MessageBoxWidthForTitle(QStringLiteral("OK"), ui::TitleBarFont(), 4000),
            ui::MessageBoxWidthForTitle(kLongTitle, ui::TitleBarFont(), 4000));
}

// A short message under a long window title: the real box, answered by a click.
TEST(MessageBoxWidth, ABoxWithAShortTextIsAsWideAsItsTitle) {
  QWidget window;
  window.setWindowTitle(kLongTitle);
  window.show();
  int width = 0;
  QString title;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      width = box->width();
      title = box->windowTitle();
      box->button(QMessageBox::No)->click();
    } else if (modal) {
      modal->close();
    }
  });
  EXPECT_FALSE(ui::AskYesNo(&window, QStringLiteral("Sure?")));
  ASSERT_EQ(title, kLongTitle) << "the box was not shown";
  const int screen = window.screen()->availableGeometry().width();
  // Beside the title: at least the window icon and a close button, each about two lines of the title high.
  const int decoration = 4 * QFontMetrics(ui::TitleBarFont()).height();
  EXPECT_GE(width, std::min(TitleWidth(kLongTitle) + decoration, screen));
  EXPECT_LE(width, screen);
}

}  // namespace
}  // namespace rudoridavu
