/*
 * Stacks two labels under each other; the upper text is set here once, while the lower label stays
 * empty until the window that owns the panel fills it.
 */
#include "ui/TitlePanel.h"

#include <QVBoxLayout>

#include "BuildSettings.h"
#include "ui/UiStyle.h"

namespace rudoridavu::ui {

TitlePanel::TitlePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TitlePanel"));
  L_SW_Code = new QLabel(QString::fromUtf8(SoftwareCode), this);
  L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
  QFont codeFont = WindowFont();
  // Each label gets its own copy of the window font, so the 32 px size does not reach the
  // description.
  codeFont.setPixelSize(32);
  L_SW_Code->setFont(codeFont);
  L_SW_Desc = new QLabel(this);
  L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
  QFont descFont = WindowFont();
  descFont.setBold(true);
  L_SW_Desc->setFont(descFont);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 4);
  layout->setSpacing(2);
  layout->addWidget(L_SW_Code);
  layout->addWidget(L_SW_Desc);
}

}  // namespace rudoridavu::ui
