#pragma once

class QWidget;

namespace rudoridavu::ui {

// Puts the window, frame included, in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

// The height of the free area (without task bars) of the window's screen; 0 when it has no screen.
int AvailableScreenHeight(const QWidget* window);

// What the window's frame (title bar and borders) adds to its height. Until the system has framed the window
// the frame is not known, and the height of a usual desktop frame stands in for it.
int FrameHeight(const QWidget* window);

}  // namespace rudoridavu::ui
