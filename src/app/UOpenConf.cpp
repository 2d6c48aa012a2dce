#include "app/UOpenConf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/LightButton.h"
#include "ui/TitlePanel.h"
#include "ui/TitledDialogLayout.h"
#include "ui/UiStyle.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {

TFOpenConf::TFOpenConf(Workspace& workspace, const StringTable& texts, QWidget* parent)
    : QDialog(parent), workspace_(workspace), texts_(texts) {
  setObjectName(QStringLiteral("TFOpenConf"));
  ui::ApplyWindowStyle(this);

  title_ = new ui::TitlePanel(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_Cancel = new ui::LightButton(QStringLiteral("Btn_Cancel"), ui::kStepYellow, this);
  QBoxLayout* controls = ui::LayOutTitledDialog(this, title_, Btn_OK, Btn_Cancel);
  controls->addWidget(Label1);
  controls->addWidget(ListBox1, 1);
  controls->addSpacing(4);

  // Follows the keyboard as well as the mouse, as a list box's click does.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TFOpenConf::ListBox1Click);
  connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
  // A double-click opens the configuration, as OK does with it selected.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    ListBox1->setCurrentItem(item);
    accept();
  });
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  resize(377, 351);
  Set_Lang();
}

void TFOpenConf::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::OpenConfCaption]));
  title_->L_SW_Desc->setText(ui::Q(texts_[Text::OpenConfTitle]));
  Label1->setText(ui::Q(texts_[Text::OpenConfList]));
  Btn_OK->setText(ui::Q(texts_[Text::OpenConfOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::OpenConfCancel]));
}

void TFOpenConf::Load_Existing_Configuration() {
  SL = rudoridavu::Load_Existing_Configuration(workspace_.ProjectsDir);
  ListBox1->clear();
  for (const std::string& name : SL) ListBox1->addItem(ui::Q(name));

  const OpenChoice choice = PreselectConfiguration(workspace_, SL);
  if (choice.index >= 0) ListBox1->setCurrentRow(choice.index);
  Name_Conf = choice.Name_Conf;
}

int TFOpenConf::Search_Open_Conf(const std::string& snc) const { return rudoridavu::Search_Open_Conf(SL, snc); }

void TFOpenConf::ListBox1Click() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return;
  // The name comes from SL, so a folder name that is not valid UTF-8 survives the round trip.
  const int row = ListBox1->row(selected.front());
  if (row >= 0 && row < static_cast<int>(SL.size())) Name_Conf = SL[static_cast<std::size_t>(row)];
}

void TFOpenConf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from the task bar is not a new showing
  Load_Existing_Configuration();
}

}  // namespace rudoridavu
