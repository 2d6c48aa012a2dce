#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace rudoridavu::ui {

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace rudoridavu::ui
