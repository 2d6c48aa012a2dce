#pragma once

#include <QRect>

class QAbstractButton;
class QLabel;

namespace rudoridavu::ui {

// Windows laid out at fixed places keep them while a text fits; a longer
// translation makes its label wrap and its button grow, instead of being cut.

// Places the label at home while its text fits on one line; a longer text
// wraps onto as many lines as it needs, centred on the line it was placed on.
void FitLabelText(QLabel* label, const QRect& home);

// The width a button needs: its place's width, or its text's when that is wider.
int ButtonWidthFor(const QAbstractButton* button, int placedWidth);

}  // namespace rudoridavu::ui
