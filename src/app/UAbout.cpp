#include "app/UAbout.h"

#include "app/VersionCheck.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "BuildSettings.h"
#include "ui/LightButton.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

constexpr int kPictureSide = 81;

QString HomePage() { return QString::fromStdString(HomePageUrl(build::kMakerUrl)); }

// A front view of the converter: a DIN-rail housing with its status lights and two network ports.
QPixmap ProductPicture() {
  QPixmap picture(kPictureSide, kPictureSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  const QRectF housing(15.5, 3.5, 50, 74);
  QLinearGradient shade(housing.topLeft(), housing.topRight());
  shade.setColorAt(0, QColor(250, 250, 246));
  shade.setColorAt(1, QColor(206, 206, 198));
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(shade);
  painter.drawRoundedRect(housing, 4, 4);

  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::kPressedOrange);
  painter.drawRect(QRectF(16, 12, 49, 6));

  painter.setBrush(QColor(40, 40, 40));
  painter.drawRect(QRectF(22, 24, 37, 14));
  QFont font = ui::WindowFont();
  font.setPixelSize(8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(120, 230, 120));
  painter.drawText(QRectF(22, 24, 37, 14), Qt::AlignCenter, QStringLiteral("BACnet"));

  painter.setPen(Qt::NoPen);
  const QColor lights[] = {QColor(40, 200, 60), QColor(40, 200, 60), QColor(255, 190, 0), QColor(220, 40, 40)};
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(lights[i]);
    painter.drawEllipse(QPointF(25 + i * 10, 45), 2.5, 2.5);
  }

  for (int i = 0; i < 2; ++i) {
    const QRectF port(21 + i * 21, 55, 17, 16);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(QColor(150, 150, 145));
    painter.drawRect(port);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRect(port.adjusted(3, 3, -3, -5));
    painter.drawRect(QRectF(port.center().x() - 2.5, port.bottom() - 5, 5, 2));
  }
  return picture;
}

QLabel* MakeLabel(const QString& name, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

TFAbout::TFAbout(QWidget* parent, LinkOpener openLink)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("TFAbout"));
  ui::ApplyWindowStyle(this);
  setWindowTitle(QStringLiteral("About"));
  SetLinkOpener(std::move(openLink));

  Image2 = MakeLabel(QStringLiteral("Image2"), this);
  Image2->setPixmap(ProductPicture());
  Image2->setFixedSize(kPictureSide, kPictureSide);
  Image2->setCursor(Qt::PointingHandCursor);
  Image2->installEventFilter(this);
  Btn_OK = new ui::LightButton(QStringLiteral("Btn_OK"), ui::kStepYellow, this);
  Btn_OK->setText(QStringLiteral("OK"));
  Btn_OK->setFixedWidth(kPictureSide);
  connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

  L_Software = MakeLabel(QStringLiteral("L_Software"), this, true);
  L_Software->setText(QStringLiteral("Software Rudoridavu "));
  L_SW_Desc = MakeLabel(QStringLiteral("L_SW_Desc"), this);
  L_Code_Caption = MakeLabel(QStringLiteral("L_Code_Caption"), this);
  L_Code_Caption->setText(QStringLiteral("Software Code : "));
  L_Code = MakeLabel(QStringLiteral("L_Code"), this);
  L_Version_Caption = MakeLabel(QStringLiteral("L_Version_Caption"), this);
  L_Version_Caption->setText(QStringLiteral("Version :"));
  L_Version = MakeLabel(QStringLiteral("L_Version"), this);
  L_Doc_Caption = MakeLabel(QStringLiteral("L_Doc_Caption"), this);
  L_Doc_Caption->setText(QStringLiteral("Document Code :"));
  L_Doc_Code = MakeLabel(QStringLiteral("L_Doc_Code"), this);

  L_WebAddress = MakeLabel(QStringLiteral("L_WebAddress"), this);
  L_WebAddress->setText(QString::fromUtf8(build::kMakerUrl));
  QFont linkFont = L_WebAddress->font();
  linkFont.setUnderline(true);
  L_WebAddress->setFont(linkFont);
  QPalette linkPalette = L_WebAddress->palette();
  linkPalette.setColor(QPalette::WindowText, Qt::blue);
  L_WebAddress->setPalette(linkPalette);
  L_WebAddress->setCursor(Qt::PointingHandCursor);
  L_WebAddress->installEventFilter(this);

  auto* left = new QVBoxLayout;
  left->setSpacing(8);
  left->addWidget(Image2);
  left->addWidget(Btn_OK);
  left->addStretch();

  auto* pairs = new QGridLayout;
  pairs->setHorizontalSpacing(6);
  pairs->setVerticalSpacing(2);
  pairs->addWidget(L_Code_Caption, 0, 0);
  pairs->addWidget(L_Code, 0, 1);
  pairs->addWidget(L_Version_Caption, 1, 0);
  pairs->addWidget(L_Version, 1, 1);
  pairs->addWidget(L_Doc_Caption, 2, 0);
  pairs->addWidget(L_Doc_Code, 2, 1);
  pairs->setColumnStretch(1, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addWidget(L_Software);
  right->addWidget(L_SW_Desc);
  right->addSpacing(6);
  right->addLayout(pairs);
  right->addStretch();
  right->addWidget(L_WebAddress, 0, Qt::AlignRight);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 8);
  layout->setSpacing(14);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  setFixedSize(406, 148);
}

void TFAbout::SetLinkOpener(LinkOpener openLink) {
  if (openLink) {
    openLink_ = std::move(openLink);
  } else {
    openLink_ = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  }
}

void TFAbout::OpenHomePage() { openLink_(HomePage()); }

void TFAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  L_SW_Desc->setText(QString::fromUtf8(SoftwareDescription));
  L_Code->setText(QString::fromUtf8(SoftwareCode));
  L_Version->setText(QString::fromUtf8(SoftwareVersion));
  L_Doc_Code->setText(QString::fromUtf8(DocumentCode));
  Image2->setVisible(true);
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Image2 || watched == L_WebAddress) && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = static_cast<QLabel*>(watched);
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      OpenHomePage();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace rudoridavu
