#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace rudoridavu::ui {

class TitlePanel;

// Lays a small window out as its title panel on top, its own controls in the
// middle and the two buttons at the bottom right. Returns the layout the
// window puts its own controls into.
QBoxLayout* LayOutTitledDialog(QWidget* window, TitlePanel* title, QPushButton* ok, QPushButton* cancel);

}  // namespace rudoridavu::ui
