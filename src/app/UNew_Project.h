#pragma once

#include <QDialog>

#include "i18n/StringTable.h"
#include "ui/LanguageAware.h"
#include "workspace/Workspace.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rudoridavu {

namespace ui {
class TitlePanel;
}

// Creates a configuration: closes with Accepted once the core has made the
// folder and opened it; a refused name keeps the window open as typed.
class TFNew_Project : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFNew_Project(Workspace& workspace, const StringTable& texts, QWidget* parent = nullptr);

  void Set_Lang() override;

 public slots:
  void Btn_OKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Workspace& workspace_;
  const StringTable& texts_;
  ui::TitlePanel* title_;
  QLabel* Label1;
  QLineEdit* E_New_Proj;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
};

}  // namespace rudoridavu
