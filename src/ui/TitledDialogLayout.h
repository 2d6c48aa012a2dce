#pragma once

#include <initializer_list>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace rudoridavu::ui {

class TitlePanel;

// Lays a window out as its title panel on top, its own controls in the
// middle and the two buttons at the bottom right, after any buttons of its
// own at the bottom left. OK is the default button, which Enter presses; the
// others never are. Returns the layout the window puts its own controls into.
QBoxLayout* LayOutTitledDialog(QWidget* window, TitlePanel* title, QPushButton* ok, QPushButton* cancel,
                               std::initializer_list<QPushButton*> leftButtons = {});

}  // namespace rudoridavu::ui
