#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "ui/QtTranslation.h"

namespace rudoridavu {
namespace {

QString StandardYesText() {
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::Yes)->text();
}

// Qt's own buttons follow the language; one Qt has no translation for, or English, keeps Qt's English.
TEST(QtTranslation, FollowsTheLanguageAndFallsBackToQtsEnglish) {
  auto translation = std::make_unique<ui::QtTranslation>();
  EXPECT_TRUE(translation->Follow("Deutsch"));
  EXPECT_EQ(StandardYesText().remove('&'), "Ja");
  EXPECT_TRUE(translation->Follow("Italiano"));
  EXPECT_EQ(StandardYesText().remove('&'), QString::fromUtf8("S\xC3\xAC"));
  EXPECT_FALSE(translation->Follow("Klingon"));
  EXPECT_EQ(StandardYesText(), "&Yes");
  EXPECT_TRUE(translation->Follow("Deutsch"));
  EXPECT_FALSE(translation->Follow("English"));
  EXPECT_EQ(StandardYesText(), "&Yes");
  EXPECT_TRUE(translation->Follow("Deutsch"));
  translation.reset();
  EXPECT_EQ(StandardYesText(), "&Yes") << "nothing stays installed after the translation is gone";
}

}  // namespace
}  // namespace rudoridavu
