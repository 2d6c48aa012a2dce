#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bacnet/EdeFile.h"

namespace {

constexpr int kObjects = 100000;

// A standard EDE file of kObjects objects of the listed types, ";" separated, CR LF line ends.
class EdeBenchFile {
 public:
  EdeBenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/objects.csv";
    std::ofstream out(path_, std::ios::binary);
    out << "# Proprietary Engineering Data Exchange (EDE) File;;;\r\n"
           "PROJECT_NAME;Bench plant;\r\n"
           "VERSION_OF_REFERENCEFILE;3;\r\n"
           "TIMESTAMP_OF_LAST_CHANGE;2026-03-01;\r\n"
           "AUTHOR_OF_LAST_CHANGE;Site Engineer;\r\n"
           "VERSION_OF_LAYOUT;2.2;\r\n"
           "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;"
           "optional;optional;optional;optional;optional;optional\r\n"
           "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
           "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;"
           "state-text-reference;unit-code;vendor-specific-address\r\n";
    const int types[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 45};
    const char* const kSettable[] = {"Y", "N", ""};
    for (int i = 0; i < kObjects; ++i) {
      const int type = types[i % 10];
      out << "DEV1000_OBJ" << i << ";1000;Floor" << i / 1000 << "_Room" << i % 1000 << "_Point;" << type << ';' << i
          << ";Temperature sensor in room " << i % 1000 << " of floor " << i / 1000 << ";21.5;-40;80;"
          << kSettable[i % 3] << ";Y;30;5;;62;Reg " << 40001 + i << ";\r\n";
    }
  }
  ~EdeBenchFile() { std::filesystem::remove_all(folder_); }

  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

const EdeBenchFile& BenchFile() {
  static const EdeBenchFile file;
  return file;
}

void BM_LoadEdeFile100000Objects(benchmark::State& state) {
  const std::string& path = BenchFile().path();
  for (auto _ : state) {
    rudoridavu::EdeFileRead read = rudoridavu::Load_EDE_File(path);
    if (read.List_EDE_Var.size() != kObjects) state.SkipWithError("wrong object count");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_LoadEdeFile100000Objects)->Unit(benchmark::kMillisecond);

// The floor: only reading the same file line by line.
void BM_ReadLinesFloor(benchmark::State& state) {
  const std::string& path = BenchFile().path();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(in, line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadLinesFloor)->Unit(benchmark::kMillisecond);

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
      // From a character: GCC 12 at -O2 sees a false overlap (-Wrestrict) in assigning the one-letter literal.
      object.low_limit = std::string(1, '5');
      object.unit_code = "62";
      object.vendor_specific_address = "Reg 52346";
    }
    benchmark::DoNotOptimize(objects.data());
  }
}
BENCHMARK(BM_BuildRecordsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
