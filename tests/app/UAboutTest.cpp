#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "BuildSettings.h"
#include "app/UAbout.h"

namespace rudoridavu {
namespace {

class AboutWindow : public testing::Test {
 protected:
  AboutWindow() : window(nullptr, [this](const QString& url) { opened << url; }) {}
  ~AboutWindow() override { window.hide(); }

  QLabel* label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }
  QString HomePage() const {
    return QString::fromUtf8(build::kMakerUrl) + QStringLiteral("/HOME/default.asp?frompg=CV40521");
  }

  QStringList opened;
  TFAbout window;
};

TEST_F(AboutWindow, HasAFixedClientArea) {
  EXPECT_EQ(window.size(), QSize(406, 148));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(AboutWindow, ShowsTheFixedTexts) {
  window.show();
  EXPECT_EQ(label("L_Software")->text(), QStringLiteral("Software Rudoridavu "));
  EXPECT_TRUE(label("L_Software")->font().bold());
  EXPECT_EQ(label("L_SW_Desc")->text(), QStringLiteral("BACnet Master / Modbus TCP Slave - Converter"));
  EXPECT_EQ(label("L_Code_Caption")->text(), QStringLiteral("Software Code : "));
  EXPECT_EQ(label("L_Code")->text(), QStringLiteral("CV40521"));
  EXPECT_EQ(label("L_Version_Caption")->text(), QStringLiteral("Version :"));
  EXPECT_EQ(label("L_Version")->text(), QStringLiteral("1.202"));
  EXPECT_EQ(label("L_Doc_Caption")->text(), QStringLiteral("Document Code :"));
  EXPECT_EQ(label("L_Doc_Code")->text(), QStringLiteral("DK40521"));
  EXPECT_EQ(label("L_WebAddress")->text(), QString::fromUtf8(build::kMakerUrl));
  EXPECT_TRUE(label("L_WebAddress")->font().underline());
}

TEST_F(AboutWindow, ShowsTheProductPicture) {
  window.show();
  QLabel* picture = label("Image2");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->size(), QSize(81, 81));
  EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(AboutWindow, ClickOnThePictureOpensTheHomePage) {
  window.show();
  QTest::mouseClick(label("Image2"), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{HomePage()});
}

TEST_F(AboutWindow, ClickOnTheAddressOpensTheHomePage) {
  window.show();
  QTest::mouseClick(label("L_WebAddress"), Qt::LeftButton);
  EXPECT_EQ(opened, QStringList{HomePage()});
}

TEST_F(AboutWindow, ClickOnAnotherTextOpensNothing) {
  window.show();
  QTest::mouseClick(label("L_Code"), Qt::LeftButton);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutWindow, OkCloses) {
  window.show();
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
}  // namespace rudoridavu
