#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "ui/LanguageAware.h"
#include "workspace/Workspace.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace rudoridavu {

namespace ui {
class TitlePanel;
}

// Picks one of the configurations in PROJECTS; after Accepted the caller
// opens Name_Conf (empty when the list was empty).
class TFOpenConf : public QDialog, public ui::LanguageAware {
  Q_OBJECT

 public:
  TFOpenConf(Workspace& workspace, const StringTable& texts, QWidget* parent = nullptr);

  // The configuration names as listed at the last showing.
  std::vector<std::string> SL;
  // The chosen name, spelled as listed.
  std::string Name_Conf;

  // Rebuilds SL and the list and preselects the open configuration.
  void Load_Existing_Configuration();
  // The index in SL of snc compared without letter case, or -1.
  int Search_Open_Conf(const std::string& snc) const;
  void Set_Lang() override;

 public slots:
  void ListBox1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Workspace& workspace_;
  const StringTable& texts_;
  ui::TitlePanel* title_;
  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* Btn_OK;
  QPushButton* Btn_Cancel;
};

}  // namespace rudoridavu
