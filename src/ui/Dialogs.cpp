#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace rudoridavu::ui {
namespace {

MessageHook& TheMessageHook() {
  static MessageHook hook;
  return hook;
}

FileDialogHook& TheFileDialogHook() {
  static FileDialogHook hook;
  return hook;
}

ModalHook& TheModalHook() {
  static ModalHook hook;
  return hook;
}

QString Caption(QWidget* parent) { return parent != nullptr ? parent->window()->windowTitle() : QString(); }

}  // namespace

void SetMessageHook(MessageHook hook) { TheMessageHook() = std::move(hook); }
void SetFileDialogHook(FileDialogHook hook) { TheFileDialogHook() = std::move(hook); }
void SetModalHook(ModalHook hook) { TheModalHook() = std::move(hook); }

void ShowError(QWidget* parent, const QString& text) {
  if (TheMessageHook()) {
    TheMessageHook()(MessageKind::Error, text);
    return;
  }
  QMessageBox::critical(parent, Caption(parent), text, QMessageBox::Ok);
}

void ShowWarning(QWidget* parent, const QString& text) {
  if (TheMessageHook()) {
    TheMessageHook()(MessageKind::Warning, text);
    return;
  }
  QMessageBox::warning(parent, Caption(parent), text, QMessageBox::Ok);
}

void ShowInformation(QWidget* parent, const QString& text) {
  if (TheMessageHook()) {
    TheMessageHook()(MessageKind::Information, text);
    return;
  }
  QMessageBox::information(parent, Caption(parent), text, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const QString& text) {
  if (TheMessageHook()) return TheMessageHook()(MessageKind::Question, text);
  return QMessageBox::question(parent, Caption(parent), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter) {
  if (TheFileDialogHook()) return TheFileDialogHook()(startFolder, filter);
  return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
}

int RunModal(QDialog* dialog) {
  if (TheModalHook()) return TheModalHook()(dialog);
  return dialog->exec();
}

bool AskReplaceUnreadableFile(QWidget* parent, const StringTable& texts, const std::string& path, Msg replacement) {
  // A language file's line holds no line break, so the path stands above the translated question.
  const std::string question = texts.Fill(Msg::ReplaceUnreadableFile, {texts[replacement]});
  return AskYesNo(parent, QString::fromStdString(path + "\n\n" + question));
}

}  // namespace rudoridavu::ui
