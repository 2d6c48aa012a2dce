// `rudoridavu-cli ede list` as a whole process against the floor program
// (rudoridavu-ede-read-floor: list the same file's objects, print their
// count), on 20,000 objects. BM_EdeListOverFloor runs the two in turns, so
// that a busy moment of the machine falls on both, and reports the medians,
// their ratio and the peak memory of each beside the file's size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/ChildRun.h"
#include "support/EdeBenchFile.h"

namespace {

using rudoridavu::bench::ChildRun;
using rudoridavu::bench::EdeBenchFile;
using rudoridavu::bench::Median;
using rudoridavu::bench::RunProgram;

constexpr double kMegabyte = 1 << 20;

std::vector<std::string> ListCommand(const EdeBenchFile& file) { return {RUDORIDAVU_CLI, "ede", "list", file.path()}; }
std::vector<std::string> FloorCommand(const EdeBenchFile& file) { return {RUDORIDAVU_EDE_READ_FLOOR, file.path()}; }

// One iteration is one floor run and one list run.
void BM_EdeListOverFloor(benchmark::State& state) {
  const EdeBenchFile file(static_cast<int>(state.range(0)));
  std::vector<double> floorMs, listMs, floorPeak, listPeak;
  for (auto _ : state) {
    const ChildRun floor = RunProgram(FloorCommand(file));
    const ChildRun list = RunProgram(ListCommand(file));
    if (!floor.succeeded || !list.succeeded) state.SkipWithError("a program failed");
    floorMs.push_back(floor.milliseconds);
    listMs.push_back(list.milliseconds);
    floorPeak.push_back(static_cast<double>(floor.peakBytes));
    listPeak.push_back(static_cast<double>(list.peakBytes));
  }
  state.counters["floor_ms"] = Median(floorMs);
  state.counters["list_ms"] = Median(listMs);
  state.counters["ratio"] = Median(floorMs) > 0 ? Median(listMs) / Median(floorMs) : 0.0;
  state.counters["file_MB"] = static_cast<double>(file.bytes()) / kMegabyte;
  state.counters["floor_peak_MB"] = Median(floorPeak) / kMegabyte;
  state.counters["list_peak_MB"] = Median(listPeak) / kMegabyte;
}
BENCHMARK(BM_EdeListOverFloor)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
// Some 15 MB of objects: the peak memory of the list beside a large file.
BENCHMARK(BM_EdeListOverFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
