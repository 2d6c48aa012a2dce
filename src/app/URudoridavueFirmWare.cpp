#include "app/URudoridavueFirmWare.h"

#include <QCloseEvent>
#include <QMessageBox>

#include "app/ProductIdentity.h"

namespace rudoridavu {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TFRudoridavueFirmWare::TFRudoridavueFirmWare(Workspace& workspace, StringTable& texts, QWidget* parent)
    : QWidget(parent), workspace_(workspace), texts_(texts) {
  setObjectName("TFRudoridavueFirmWare");
  setWindowTitle(QString::fromUtf8(WindowTitle));
  setFixedSize(694, 396);
  L_SW_Code = new QLabel(QString::fromUtf8(SoftwareCode), this);
  L_SW_Code->setObjectName("L_SW_Code");
  L_SW_Code->move(16, 8);
  QFont codeFont = L_SW_Code->font();
  codeFont.setPixelSize(32);
  L_SW_Code->setFont(codeFont);
  L_SW_Desc = new QLabel(QString::fromUtf8(SoftwareDescription), this);
  L_SW_Desc->setObjectName("L_SW_Desc");
  L_SW_Desc->move(16, 42);
  L_Begin = new QLabel(this);
  L_Begin->setObjectName("L_Begin");
  L_Begin->move(16, 84);
  L_Name_Conf = new QLabel(this);
  L_Name_Conf->setObjectName("L_Name_Conf");
  L_Name_Conf->move(87, 75);
  L_Name_Conf_L2 = new QLabel(this);
  L_Name_Conf_L2->setObjectName("L_Name_Conf_L2");
  L_Name_Conf_L2->move(87, 88);
  Set_Lang();
}

void TFRudoridavueFirmWare::Set_Lang() {
  L_Begin->setText(Q(texts_[0]));
  if (workspace_.IsConfigurationOpen()) {
    L_Name_Conf->setText(Q(texts_[11]));
    L_Name_Conf_L2->setText(Q(workspace_.ActiveProjectName));
  } else {
    L_Name_Conf->setText(Q(texts_[9]));
    L_Name_Conf_L2->setText(Q(texts_[10]));
  }
  for (QLabel* label : {L_Begin, L_Name_Conf, L_Name_Conf_L2}) label->adjustSize();
}

void TFRudoridavueFirmWare::closeEvent(QCloseEvent* event) {
  std::string error;
  if (!workspace_.Save_Setting(error)) {
    QMessageBox::critical(this, windowTitle(), Q(error));
  }
  event->accept();
}

}  // namespace rudoridavu
