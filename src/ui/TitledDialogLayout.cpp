/*
 * Stacks the title over a body made of an empty layout, which the caller gets back, and the button
 * row. That layout is already nested in the window's when it is returned, so widgets added to it
 * later become children of the window.
 */
#include "ui/TitledDialogLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/TitlePanel.h"

namespace rudoridavu::ui {

QBoxLayout* LayOutTitledDialog(QWidget* window, TitlePanel* title, QPushButton* ok, QPushButton* cancel,
                               std::initializer_list<QPushButton*> leftButtons) {
  for (QPushButton* button : {ok, cancel}) button->setMinimumSize(90, 26);
  // Enter means OK wherever the focus is; no other button may become the default by taking the focus.
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : leftButtons) {
    button->setMinimumSize(90, 26);
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  // The stretch takes the spare width and so holds the two groups apart; with no leftButtons it
  // still pushes OK and Cancel to the right.
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* controls = new QVBoxLayout;
  controls->setContentsMargins(0, 0, 0, 0);
  controls->setSpacing(4);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 0, 16, 10);
  body->setSpacing(4);
  body->addLayout(controls, 1);
  body->addLayout(buttons);

  // A widget holds one top-level layout, so window must not have one yet.
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(title);
  layout->addLayout(body, 1);
  return controls;
}

}  // namespace rudoridavu::ui
