#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/UApplicationWindows.h"
#include "bacnet/AccessTablesFile.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/ModbusMapLayout.h"
#include "bacnet/map/UModbusMapPicture.h"
#include "comm/ParGenFile.h"
#include "i18n/StringTable.h"
#include "workspace/ConfigurationProjects.h"
#include "workspace/Workspace.h"

namespace {

using namespace rudoridavu;

// Two full tables with every field filled, as a big site's configuration has them.
AccessTables FullTables() {
  AccessTables tables;
  for (std::size_t i = 0; i < kTableRows; ++i) {
    const std::string n = std::to_string(i);
    tables.read[i] = {"Y",
                      "192.168.10." + std::to_string(i % 250),
                      "Analog Input",
                      n,
                      "Present Value (85)",
                      "4",
                      "Y",
                      "1200",
                      "6",
                      "0,0,0,0,0," + std::to_string(i % 250),
                      "1000",
                      "3",
                      std::to_string(4 * (i % 512)),
                      "0",
                      "N",
                      "Y",
                      "0.1",
                      "Room temperature of zone " + n};
    tables.write[i] = {"Y",
                       "192.168.10." + std::to_string(i % 250),
                       "Analog Output",
                       "Real",
                       n,
                       "Present Value (85)",
                       "8",
                       "4",
                       "Y",
                       "1200",
                       "6",
                       "0,0,0,0,0," + std::to_string(i % 250),
                       "Y",
                       "N",
                       "Y",
                       "1000",
                       "3",
                       std::to_string(4 * (i % 512)),
                       "0",
                       "N",
                       "Y",
                       "0.1",
                       "Setpoint " + n};
  }
  return tables;
}

struct Application {
  Application() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    workspace = std::make_unique<Workspace>(folder);
    workspace->StartUp(texts);
    CreateConfiguration(*workspace, "Big site");
    std::string error;
    WriteParGen(workspace->ParGenPath(), CommunicationParameters::Defaults(), error);
    WriteAccessTables(workspace->BACnetAccessPath(), FullTables(), error);
    windows = std::make_unique<ApplicationWindows>(*workspace, texts, MainWindowServices{});
    windows->Main().show();
    QCoreApplication::processEvents();
  }
  ~Application() {
    windows.reset();
    std::filesystem::remove_all(folder);
  }

  std::string folder;
  StringTable texts;
  std::unique_ptr<Workspace> workspace;
  std::unique_ptr<ApplicationWindows> windows;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// "Set BACnet Access" on a configuration with 512 + 512 full rows: the file
// read, both grids filled and painted, then the window closed.
void BM_AccessEditorShowAndClose(benchmark::State& state) {
  Application application;
  QDialog* editor = application.windows->Windows().accessEditor;
  for (auto _ : state) {
    editor->show();
    editor->repaint();
    QCoreApplication::processEvents();
    editor->reject();
    QCoreApplication::processEvents();
  }
  // The whole desktop program with the editor open, as a technician has it.
  editor->show();
  editor->repaint();
  QCoreApplication::processEvents();
  state.counters["peak_MB"] = PeakMegabytes();
  editor->reject();
}
BENCHMARK(BM_AccessEditorShowAndClose)->Unit(benchmark::kMillisecond);

// The map of 512 + 512 full rows built and laid out, without painting.
void BM_ModbusMapBuild(benchmark::State& state) {
  const AccessTables tables = FullTables();
  const StringTable texts;
  for (auto _ : state) {
    const ModbusMap map = BuildModbusMap(tables, texts);
    benchmark::DoNotOptimize(LayOutImage(map.read, map.findings, AccessTable::Read));
    benchmark::DoNotOptimize(LayOutImage(map.write, map.findings, AccessTable::Write));
  }
}
BENCHMARK(BM_ModbusMapBuild)->Unit(benchmark::kMillisecond);

// The map of 512 + 512 full rows built, laid out and both images' pictures painted,
// as the map view does after each edit.
void BM_ModbusMapBuildAndDraw(benchmark::State& state) {
  const AccessTables tables = FullTables();
  const StringTable texts;
  const ModbusMap first = BuildModbusMap(tables, texts);
  // The taller of the two pictures: lines whose values share bytes are taller.
  QSize size;
  for (const auto& [entries, table] : {std::pair{&first.read, AccessTable::Read}, {&first.write, AccessTable::Write}}) {
    size = size.expandedTo(MapPictureGeometry(LayOutImage(*entries, first.findings, table)).Size());
  }
  QImage canvas(size, QImage::Format_RGB32);
  for (auto _ : state) {
    const ModbusMap map = BuildModbusMap(tables, texts);
    for (const auto& [entries, table] : {std::pair{&map.read, AccessTable::Read}, {&map.write, AccessTable::Write}}) {
      const ImageLayout layout = LayOutImage(*entries, map.findings, table);
      QPainter painter(&canvas);
      PaintMapPicture(painter, *entries, layout);
    }
    benchmark::DoNotOptimize(canvas.constBits());
  }
}
BENCHMARK(BM_ModbusMapBuildAndDraw)->Unit(benchmark::kMillisecond);

// The editor opened on 512 + 512 full rows with the map shown and painted, then closed.
void BM_AccessEditorWithMapShowAndClose(benchmark::State& state) {
  Application application;
  auto* editor = static_cast<TFBACnetAccess*>(application.windows->Windows().accessEditor);
  for (auto _ : state) {
    editor->show();
    editor->PC_BACnet->setCurrentIndex(2);
    editor->repaint();
    QCoreApplication::processEvents();
    editor->reject();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_AccessEditorWithMapShowAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
