#pragma once

#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace rudoridavu::ui {

// The free area (without task bars) of the window's screen, or the stand-in
// area; empty when the window has no screen.
QRect AvailableScreenArea(const QWidget* window);

// Stands an area in for every window's screen, so that tests and the
// screenshots lay the windows out as on a screen of that size; nothing puts
// the real screens back.
void SetScreenAreaStandIn(std::optional<QRect> area);

// Puts the window, frame included, in the middle of its screen's free area;
// where the window is larger, its title bar stays at the top of that area.
void CenterOnScreen(QWidget* window);

// Shrinks a window larger than its screen's free area to that area, frame
// included, then centres it: its content scrolls where it needs more room.
void FitOnScreen(QWidget* window);

// The height of the free area of the window's screen; 0 when it has no screen.
int AvailableScreenHeight(const QWidget* window);

// What the window's frame (title bar and borders) adds to its size. Until the system has framed the window the
// frame is not known, and the size of a usual desktop frame stands in for it.
QSize FrameSize(const QWidget* window);
int FrameHeight(const QWidget* window);

}  // namespace rudoridavu::ui
