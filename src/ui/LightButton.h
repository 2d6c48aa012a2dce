#pragma once

#include <QColor>
#include <QPushButton>

namespace rudoridavu::ui {

// The button of every window: it lights up in its own colour under the mouse
// and turns orange while it is pressed.
class LightButton : public QPushButton {
  Q_OBJECT

 public:
  LightButton(const QString& objectName, const QColor& light, QWidget* parent);

  void setPicture(const QIcon& picture);
};

}  // namespace rudoridavu::ui
