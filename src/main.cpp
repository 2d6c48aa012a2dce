#include <QApplication>
#include <QMessageBox>

#include "app/URudoridavueFirmWare.h"
#include "app/Workspace.h"
#include "i18n/StringTable.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  rudoridavu::StringTable texts;
  rudoridavu::Workspace workspace(QCoreApplication::applicationDirPath().toStdString());
  rudoridavu::StartUpReport report = workspace.StartUp(texts);

  rudoridavu::TFRudoridavueFirmWare mainWindow(workspace, texts);
  mainWindow.show();
  for (const std::string& notice : report.notices) {
    QMessageBox::warning(&mainWindow, mainWindow.windowTitle(), QString::fromStdString(notice));
  }
  return application.exec();
}
