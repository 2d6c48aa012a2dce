#include <benchmark/benchmark.h>

#include <string>

#include "bacnet/AccessEditHistory.h"
#include "bacnet/AccessTablesFile.h"
#include "support/FullProject.h"

namespace {

using namespace rudoridavu;

AccessTables FullTables() {
  const bench::FullProject project;
  return ReadAccessTablesFile(project.parGen, project.access).tables;
}

// What each change in the access editor costs the history: a typed cell of two
// full tables recorded as a step, then undone.
void BM_HistoryOfOneTypedCell(benchmark::State& state) {
  AccessTables tables = FullTables();
  AccessEditHistory history;
  history.Reset(tables);
  for (auto _ : state) {
    tables.read[300].Mnemonic = "typed";
    history.Record(tables);
    benchmark::DoNotOptimize(history.Undo(tables));
  }
}
BENCHMARK(BM_HistoryOfOneTypedCell)->Unit(benchmark::kMicrosecond);

// The largest step: a row inserted above the first of a full table moves all 512.
void BM_HistoryOfAnInsertAtTheTop(benchmark::State& state) {
  AccessTables tables = FullTables();
  AccessEditHistory history;
  history.Reset(tables);
  for (auto _ : state) {
    tables.read.insert(tables.read.begin(), EmptiedRow<BACnet_Read_Row>());
    tables.read.pop_back();
    history.Record(tables);
    benchmark::DoNotOptimize(history.Undo(tables));
  }
}
BENCHMARK(BM_HistoryOfAnInsertAtTheTop)->Unit(benchmark::kMicrosecond);

}  // namespace
