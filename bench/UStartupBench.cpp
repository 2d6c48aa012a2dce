#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/UApplicationWindows.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

namespace {

// From an application folder to the main window shown and painted: the
// start-up steps, every window created in order, the first paint.
void BM_StartUpToMainWindowShown(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-bench-XXXXXX").string();
  const std::string app = ::mkdtemp(pattern.data());
  for (auto _ : state) {
    rudoridavu::StringTable texts;
    rudoridavu::Workspace workspace(app);
    workspace.StartUp(texts);
    rudoridavu::ApplicationWindows windows(workspace, texts, {});
    windows.Main().show();
    windows.Main().repaint();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(windows.Main().isVisible());
  }
  std::filesystem::remove_all(app);
}
BENCHMARK(BM_StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
