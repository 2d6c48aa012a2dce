#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bacnet/ede/EdeFile.h"
#include "support/ChildRun.h"
#include "support/EdeBenchFile.h"

namespace {

using rudoridavu::bench::EdeBenchFile;

constexpr int kObjects = 100000;
constexpr double kMegabyte = 1 << 20;

// The bench file of that many objects (5,000, a large site, or 100,000), made once.
const EdeBenchFile& BenchFile(int objects) {
  static const EdeBenchFile site(5000);
  static const EdeBenchFile large(kObjects);
  return objects == kObjects ? large : site;
}

bool LoadsEveryObject() {
  return rudoridavu::Load_EDE_File(BenchFile(kObjects).path()).List_EDE_Var.size() == kObjects;
}

// The whole load, as the import window and `ede list` make it: read, decode, cut, list.
void BM_LoadEdeFile(benchmark::State& state) {
  const auto objects = static_cast<std::size_t>(state.range(0));
  const std::string& path = BenchFile(static_cast<int>(objects)).path();
  for (auto _ : state) {
    rudoridavu::EdeFileRead read = rudoridavu::Load_EDE_File(path);
    if (read.List_EDE_Var.size() != objects) state.SkipWithError("wrong object count");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_LoadEdeFile)->Arg(5000)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// The line-read floor: only reading the same file and cutting it into lines.
void BM_ReadLinesFloor(benchmark::State& state) {
  const std::string& path = BenchFile(static_cast<int>(state.range(0))).path();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(in, line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadLinesFloor)->Arg(5000)->Arg(kObjects)->Unit(benchmark::kMillisecond);

// What the list itself costs: the same 100,000 records with their texts,
// built in memory without reading or cutting anything.
void BM_BuildRecordsOnly(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<rudoridavu::TBACnet_Var> objects;
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      rudoridavu::TBACnet_Var& object = objects.emplace_back();
      object.keyname = "DEV1000_OBJ12345";
      object.device_obj_instance = 1000;
      object.object_name = "Floor12_Room345_Point";
      object.object_type = i % 10;
      object.object_instance = i;
      object.description = "Temperature sensor in room 345 of floor 12";
      object.present_value_default = "21.5";
      object.min_present_value = "-40";
      object.max_present_value = "80";
      object.hi_limit = "30";
      object.low_limit = "5";
      object.unit_code = "62";
      object.vendor_specific_address = "Reg 52346";
    }
    benchmark::DoNotOptimize(objects.data());
  }
}
BENCHMARK(BM_BuildRecordsOnly)->Unit(benchmark::kMillisecond);

// The most memory a load of the 100,000 objects holds at once, beside the
// file's size: each iteration loads in a child process, and a child that
// loads nothing gives what the child starts with.
void BM_LoadEdeFilePeakMemory(benchmark::State& state) {
  std::vector<double> extra;
  for (auto _ : state) {
    const rudoridavu::bench::ChildRun idle = rudoridavu::bench::RunForked([] { return true; });
    const rudoridavu::bench::ChildRun load = rudoridavu::bench::RunForked(LoadsEveryObject);
    if (!idle.succeeded || !load.succeeded) state.SkipWithError("the child failed");
    extra.push_back(static_cast<double>(load.peakBytes) - static_cast<double>(idle.peakBytes));
  }
  const double peak = rudoridavu::bench::Median(extra);
  state.counters["file_MB"] = static_cast<double>(BenchFile(kObjects).bytes()) / kMegabyte;
  state.counters["peak_MB"] = peak / kMegabyte;
  state.counters["peak_per_file_byte"] = peak / static_cast<double>(BenchFile(kObjects).bytes());
}
BENCHMARK(BM_LoadEdeFilePeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
