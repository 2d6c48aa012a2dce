// `rudoridavu-cli compile` as a whole process against the floor program
// (rudoridavu-compile-floor: parse the same two files, replace four files of
// the same sizes as one durable set), both on a configuration with two full
// tables. BM_CompileOverFloor runs the two in turns, so that a busy moment of
// the machine falls on both, and reports the medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildRun.h"
#include "support/FullProject.h"

namespace {

using Clock = std::chrono::steady_clock;
using rudoridavu::bench::FullProject;

// Runs the program with its output thrown away; true when it ends with exit code 0.
bool RunQuietly(std::vector<std::string> arguments) {
  return rudoridavu::bench::RunProgram(std::move(arguments)).succeeded;
}

std::vector<std::string> CompileCommand(const FullProject& project) { return {RUDORIDAVU_CLI, "compile", project.dir}; }
std::vector<std::string> FloorCommand(const FullProject& project) { return {RUDORIDAVU_COMPILE_FLOOR, project.dir}; }

void RunEach(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    if (!RunQuietly(command)) state.SkipWithError("the program failed");
  }
}

void BM_CliCompileProcess(benchmark::State& state) {
  FullProject project;
  RunEach(state, CompileCommand(project));
}
BENCHMARK(BM_CliCompileProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorProcess(benchmark::State& state) {
  FullProject project;
  RunEach(state, FloorCommand(project));
}
BENCHMARK(BM_FloorProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

double Milliseconds(Clock::duration took) { return std::chrono::duration<double, std::milli>(took).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// One iteration is one floor run and one compile run.
void BM_CompileOverFloor(benchmark::State& state) {
  FullProject project;
  std::vector<double> floor;
  std::vector<double> compile;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (!RunQuietly(FloorCommand(project))) state.SkipWithError("the floor failed");
    floor.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    if (!RunQuietly(CompileCommand(project))) state.SkipWithError("the compile failed");
    compile.push_back(Milliseconds(Clock::now() - start));
  }
  state.counters["floor_ms"] = Median(floor);
  state.counters["compile_ms"] = Median(compile);
  state.counters["ratio"] = Median(floor) > 0 ? Median(compile) / Median(floor) : 0.0;
}
BENCHMARK(BM_CompileOverFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
