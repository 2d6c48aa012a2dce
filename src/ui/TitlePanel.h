#pragma once

#include <QLabel>
#include <QWidget>

namespace rudoridavu::ui {

// The title panel at the top of every window: the big grey software code
// (L_SW_Code) and the bold description under it (L_SW_Desc).
class TitlePanel : public QWidget {
  Q_OBJECT

 public:
  explicit TitlePanel(QWidget* parent);

  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
};

}  // namespace rudoridavu::ui
