#pragma once

#include <QTranslator>
#include <string>

namespace rudoridavu::ui {

// Qt's own texts (the buttons of the standard dialogs, the file dialog) in
// the language of the string table, from Qt's translations of the system.
// A language Qt has no translation for keeps Qt's English.
class QtTranslation {
 public:
  QtTranslation() = default;
  ~QtTranslation();
  QtTranslation(const QtTranslation&) = delete;
  QtTranslation& operator=(const QtTranslation&) = delete;

  // Installs the translation of languageName in place of the one before;
  // true when Qt has one for it.
  bool Follow(const std::string& languageName);

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace rudoridavu::ui
