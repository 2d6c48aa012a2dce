#include <benchmark/benchmark.h>

#include <string>

#include "bacnet/AccessValidation.h"

namespace {

// Two full tables whose every row passes every check, so the whole of both is walked.
rudoridavu::AccessTables FullTables() {
  rudoridavu::AccessTables tables;
  for (std::size_t i = 0; i < rudoridavu::kTableRows; ++i) {
    const std::string n = std::to_string(i);
    rudoridavu::BACnet_Read_Row& r = tables.read[i];
    r = {"Y",
         "192.168.0." + std::to_string(i % 250 + 1),
         "Analog Input",
         n,
         "Present Value (85)",
         "4",
         "Y",
         "5",
         "M3",
         "10, 20, 30",
         "1000",
         "3",
         std::to_string(i * 4),
         "0",
         "N",
         "Y",
         "0,5",
         "Sensor " + n};
    rudoridavu::BACnet_Write_Row& w = tables.write[i];
    w = {"Y",
         "192.168.0." + std::to_string(i % 250 + 1),
         "Analog Value",
         "Real",
         n,
         "Present Value (85)",
         "8",
         "4",
         "Y",
         "7",
         "6",
         "192.168.1.15:47808",
         "Y",
         "N",
         "Y",
         "60000",
         "3",
         std::to_string(i * 4),
         "0",
         "N",
         "Y",
         "0.1",
         "Set point " + n};
  }
  return tables;
}

void BM_ValidateTwoFullTables(benchmark::State& state) {
  const rudoridavu::AccessTables tables = FullTables();
  rudoridavu::StringTable texts;
  texts.LoadDefaultTexts();
  if (rudoridavu::Controllo_dati(tables, texts)) state.SkipWithError("the benchmark tables do not pass");
  for (auto _ : state) benchmark::DoNotOptimize(rudoridavu::Controllo_dati(tables, texts));
}
BENCHMARK(BM_ValidateTwoFullTables)->Unit(benchmark::kMicrosecond);

}  // namespace
