#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "i18n/LanguageCodes.h"

namespace rudoridavu::ui {

QtTranslation::~QtTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslation::Follow(const std::string& languageName) {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
  installed_ = false;
  const std::string_view code = LocaleCodeOf(languageName);
  if (code.empty()) return false;
  const QString file = QStringLiteral("qtbase_") + QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
  if (!translator_.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace rudoridavu::ui
