#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "i18n/StringTable.h"
#include "support/TempFolder.h"
#include "ui/Dialogs.h"
#include "ui/WindowPlacement.h"
#include "workspace/Workspace.h"

namespace rudoridavu::test {

// A window test's world: a fresh application folder with its workspace and
// texts, message boxes answered by the test and recorded.
class WindowTest : public testing::Test {
 protected:
  WindowTest() : workspace(app.path()) {
    workspace.StartUp(texts);
    ui::SetMessageHook([this](ui::MessageKind kind, const QString& text) {
      messages.push_back(text);
      kinds.push_back(kind);
      return answerYes;
    });
  }
  ~WindowTest() override {
    ui::SetMessageHook(nullptr);
    ui::SetFileDialogHook(nullptr);
    ui::SetModalHook(nullptr);
    ui::SetScreenAreaStandIn(std::nullopt);
  }

  TempFolder app;
  StringTable texts;
  Workspace workspace;
  QStringList messages;
  std::vector<ui::MessageKind> kinds;
  bool answerYes = true;
};

}  // namespace rudoridavu::test
