#pragma once

class QWidget;

namespace rudoridavu::ui {

// Puts the window, frame included, in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

}  // namespace rudoridavu::ui
