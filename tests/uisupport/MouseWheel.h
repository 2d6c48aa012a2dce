#pragma once

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace rudoridavu::test {

// Notches of the mouse wheel turned towards the user over the middle of the
// widget, delivered as the window system delivers them: to the widget under
// the mouse first, then up to its parents until one takes them.
inline void WheelDown(QWidget* widget, int notches) {
  const QPoint middle = widget->rect().center();
  QWidget* under = widget->childAt(middle) ? widget->childAt(middle) : widget;
  const QPoint at = under->mapFrom(widget, middle);
  for (int n = 0; n < notches; ++n) {
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
  }
}

}  // namespace rudoridavu::test
