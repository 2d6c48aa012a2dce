#pragma once

#include <QLabel>
#include <QWidget>

#include "app/Workspace.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The main window: the product, the open configuration and the numbered steps.
class TFRudoridavueFirmWare : public QWidget {
  Q_OBJECT

 public:
  TFRudoridavueFirmWare(Workspace& workspace, StringTable& texts, QWidget* parent = nullptr);

  // Applies the window's texts and the open-configuration labels.
  void Set_Lang();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Workspace& workspace_;
  StringTable& texts_;
  QLabel* L_SW_Code;
  QLabel* L_SW_Desc;
  QLabel* L_Begin;
  QLabel* L_Name_Conf;
  QLabel* L_Name_Conf_L2;
};

}  // namespace rudoridavu
