/*
 * Fits translated texts into fixed places: a label that is too wide wraps and grows in height, a
 * button grows in width.
 */
#include "ui/TextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>

namespace rudoridavu::ui {

void FitLabelText(QLabel* label, const QRect& home) {
  label->setWordWrap(false);
  if (label->sizeHint().width() <= home.width()) {
    label->setGeometry(home);
    return;
  }
  label->setWordWrap(true);
  const int height = std::max(home.height(), label->heightForWidth(home.width()));
  // Half the height difference moves the top: a home at y 100, 20 high, with 50 needed starts at
  // 85.
  label->setGeometry(home.x(), home.y() + (home.height() - height) / 2, home.width(), height);
}

int ButtonWidthFor(const QAbstractButton* button, int placedWidth) {
  return std::max(placedWidth, button->sizeHint().width());
}

}  // namespace rudoridavu::ui
