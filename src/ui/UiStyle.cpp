/*
 * Supplies the shared font and gives it, with the background and label colours, to a window, whose
 * child widgets inherit them.
 */
#include "ui/UiStyle.h"

#include <QFontDatabase>
#include <QWidget>

namespace rudoridavu::ui {

QFont WindowFont() {
  QFont font(QStringLiteral("Verdana"));
  font.setStyleHint(QFont::SansSerif);
  if (!QFontDatabase::families().contains(QStringLiteral("Verdana"))) {
    // The families are tried in order, and setFamilies replaces the whole list, so Verdana is
    // named again.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  }
  font.setPixelSize(11);
  return font;
}

void ApplyWindowStyle(QWidget* window) {
  window->setFont(WindowFont());
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, kWindowBackground);
  palette.setColor(QPalette::WindowText, kLabelGrey);
  window->setPalette(palette);
}

}  // namespace rudoridavu::ui
