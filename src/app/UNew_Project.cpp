/*
 * Asks for a name and has the core create a configuration under it. OK and the Enter key both end
 * in Btn_OKClick, which closes the dialog on success and otherwise shows the reason and leaves the
 * typed name for correction. One dialog object serves repeated showings, so showEvent empties the
 * field each time the program shows it. The texts come from the shared table through Set_Lang,
 * which can run again at any time after construction.
 */
#include "app/UNew_Project.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/Dialogs.h"
#include "ui/LightButton.h"
#include "ui/TitlePanel.h"
#include "ui/TitledDialogLayout.h"
#include "ui/UiStyle.h"
#include "workspace/ConfigurationProjects.h"

namespace rudoridavu {

TFNew_Project::TFNew_Project(Workspace& workspace, const StringTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      workspace_(workspace),
      texts_(texts) {
  setObjectName(QStringLiteral("TFNew_Project"));
  ui::ApplyWindowStyle(this);

  title_ = new ui::TitlePanel(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  E_New_Proj = new QLineEdit(this);
  E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
  // Lets eventFilter see the field's key presses before the field handles them.
  E_New_Proj->installEventFilter(this);
  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_Cancel = new ui::LightButton(QStringLiteral("Btn_Cancel"), ui::kStepYellow, this);
  QBoxLayout* controls = ui::LayOutTitledDialog(this, title_, Btn_OK, Btn_Cancel);
  controls->addWidget(Label1);
  controls->addWidget(E_New_Proj);
  controls->addStretch();

  connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(331, 162);
  // Comes last because Set_Lang writes into the widgets made above.
  Set_Lang();
}

void TFNew_Project::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::NewProjectCaption]));
  title_->L_SW_Desc->setText(ui::Q(texts_[Text::NewProjectTitle]));
  Label1->setText(ui::Q(texts_[Text::NewProjectName]));
  Btn_OK->setText(ui::Q(texts_[Text::NewProjectOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::NewProjectCancel]));
}

void TFNew_Project::Btn_OKClick() {
  const CreateConfigurationResult result = CreateConfiguration(workspace_, ui::S(E_New_Proj->text()));
  if (result == CreateConfigurationResult::Created) {
    accept();
    return;
  }
  // The value of a refusal is also the number of its message in the text table, so the enumerators
  // of CreateConfigurationResult and the table must be changed together.
  ui::ShowError(this, ui::Q(texts_[static_cast<int>(result)]));
}

void TFNew_Project::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // a restore from the task bar is not a new showing
  E_New_Proj->clear();
  E_New_Proj->setFocus(Qt::OtherFocusReason);
}

bool TFNew_Project::eventFilter(QObject* watched, QEvent* event) {
  // Enter is taken here so that the dialog's default button does not act a second time.
  if (watched == E_New_Proj && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the number pad.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Btn_OKClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace rudoridavu
