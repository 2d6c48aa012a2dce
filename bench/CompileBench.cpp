#include <benchmark/benchmark.h>

#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "compiler/CompileProject.h"
#include "support/FullProject.h"

namespace {

using rudoridavu::bench::kRowsPerTable;
using Project = rudoridavu::bench::FullProject;

void BM_CompileProjectToBankFiles(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    rudoridavu::CompileResult result = rudoridavu::CompileProject(project.parGen, project.access);
    rudoridavu::BankFilesReport report = rudoridavu::WriteBankFiles(project.dir, result.images);
    if (result.rowCount != 2 * kRowsPerTable || !report.AllWritten()) state.SkipWithError("compile failed");
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_CompileProjectToBankFiles)->Unit(benchmark::kMicrosecond);

// The floor: parse the same two files and write four files of the same sizes.
void BM_ParseAndWriteFloor(benchmark::State& state) {
  Project project;
  const std::vector<std::pair<std::string, std::size_t>> files = {{"bank1.bin", 2048},
                                                                  {"bank2.bin", 48 * 2 * kRowsPerTable},
                                                                  {"bank1_ESP32.bin", 2048},
                                                                  {"bank2_ESP32.bin", 48 * 2 * kRowsPerTable}};
  const std::string bytes(48 * 2 * kRowsPerTable, '\x5A');
  for (auto _ : state) {
    pugi::xml_document parGen;
    pugi::xml_document access;
    if (!parGen.load_file(project.parGen.c_str()) || !access.load_file(project.access.c_str())) {
      state.SkipWithError("parse failed");
    }
    for (const auto& [name, size] : files) {
      std::ofstream out(project.dir + "/bin/" + name, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(size));
    }
    benchmark::DoNotOptimize(access);
  }
}
BENCHMARK(BM_ParseAndWriteFloor)->Unit(benchmark::kMicrosecond);

// The same pair without the files, to tell the compile's own cost from the cost of durable writes.
void BM_CompileProjectOnly(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    rudoridavu::CompileResult result = rudoridavu::CompileProject(project.parGen, project.access);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CompileProjectOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseOnlyFloor(benchmark::State& state) {
  Project project;
  for (auto _ : state) {
    pugi::xml_document parGen;
    pugi::xml_document access;
    benchmark::DoNotOptimize(parGen.load_file(project.parGen.c_str()));
    benchmark::DoNotOptimize(access.load_file(project.access.c_str()));
  }
}
BENCHMARK(BM_ParseOnlyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
