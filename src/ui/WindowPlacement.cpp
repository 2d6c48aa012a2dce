#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace rudoridavu::ui {
namespace {

// Borders and title bar of a usual desktop frame.
constexpr int kUsualFrameWidth = 16;
constexpr int kUsualFrameHeight = 40;

// One value for the whole process, created on first use.
std::optional<QRect>& StandInArea() {
  static std::optional<QRect> area;
  return area;
}

}  // namespace

QRect AvailableScreenArea(const QWidget* window) {
  if (StandInArea()) return *StandInArea();
  const QScreen* screen = window->screen();
  return screen ? screen->availableGeometry() : QRect();
}

void SetScreenAreaStandIn(std::optional<QRect> area) { StandInArea() = area; }

void CenterOnScreen(QWidget* window) {
  const QRect area = AvailableScreenArea(window);
  if (area.isEmpty()) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  // A frame 900 high centred in an area 800 high from y 0 would start at -50; the clamp brings it
  // back to 0.
  frame.moveTopLeft({std::max(frame.left(), area.left()), std::max(frame.top(), area.top())});
  window->move(frame.topLeft());
}

void FitOnScreen(QWidget* window) {
  const QRect area = AvailableScreenArea(window);
  if (area.isEmpty()) return;
  const QSize room = area.size() - FrameSize(window);
  // Each dimension is bounded on its own, so one that fits is kept. Centring comes after, as it
  // needs the new size.
  window->resize(window->size().boundedTo(room));
  CenterOnScreen(window);
}

int AvailableScreenHeight(const QWidget* window) { return AvailableScreenArea(window).height(); }

QSize FrameSize(const QWidget* window) {
  const QSize frame = window->frameGeometry().size() - window->size();
  return {frame.width() > 0 ? frame.width() : kUsualFrameWidth,
          frame.height() > 0 ? frame.height() : kUsualFrameHeight};
}

int FrameHeight(const QWidget* window) { return FrameSize(window).height(); }

}  // namespace rudoridavu::ui
