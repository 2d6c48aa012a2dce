#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <thread>

#include "support/FakeClock.h"
#include "support/TempFolder.h"
#include "ui/ProgramWaitNotice.h"

namespace rudoridavu {
namespace {

TEST(ProgramWaitNotice, ShowsWhileTheToolRunsAndGoesWhenItEnds) {
  test::TempFolder folder;
  const std::string tool = folder / "tool.sh";
  test::WriteFile(tool, "#!/bin/sh\necho ran > \"$1\"\n");
  ::chmod(tool.c_str(), 0755);
  QWidget window;
  window.show();
  const auto started = std::chrono::steady_clock::now();
  ui::StartProgramShowingNotice(&window, QStringLiteral("Waiting"), tool, {folder / "ran.txt"}, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(test::ReadFile(folder / "ran.txt"), "ran\n");
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == "ProgramWaitNotice") {
      EXPECT_FALSE(top->isVisible());
    }
  }
}

TEST(ProgramWaitNotice, GivesUpAfterTheLimitAndLeavesTheToolRunning) {
  test::TempFolder folder;
  const std::string tool = folder / "slow.sh";
  test::WriteFile(tool, "#!/bin/sh\necho $$ > \"$1\"\nexec sleep 30\n");
  ::chmod(tool.c_str(), 0755);
  test::FakeClock clock;
  QWidget window;
  const auto started = std::chrono::steady_clock::now();
  ui::StartProgramShowingNotice(&window, QStringLiteral("Waiting"), tool, {folder / "pid.txt"}, 1, clock);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
      << "the wait is measured by the fake clock";
  EXPECT_GE(clock.Elapsed(), std::chrono::milliseconds(150000));
  std::string pid;
  for (int tries = 0; tries < 200 && pid.empty(); ++tries) {
    pid = test::ReadFile(folder / "pid.txt");
    if (pid.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(pid.empty());
  {
    const pid_t child = std::stoi(pid);
    EXPECT_EQ(::kill(child, 0), 0) << "the tool is left running";
    ::kill(child, SIGKILL);
  }
}

}  // namespace
}  // namespace rudoridavu
