#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace rudoridavu::ui {
namespace {

constexpr int kUsualFrameHeight = 40;

}  // namespace

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

int AvailableScreenHeight(const QWidget* window) {
  const QScreen* screen = window->screen();
  return screen ? screen->availableGeometry().height() : 0;
}

int FrameHeight(const QWidget* window) {
  const int frame = window->frameGeometry().height() - window->height();
  return frame > 0 ? frame : kUsualFrameHeight;
}

}  // namespace rudoridavu::ui
