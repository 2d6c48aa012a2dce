#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "i18n/LanguageFile.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

namespace {

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// A language file that sets every one of the 3000 slots.
void WriteFullLanguageFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "\xEF\xBB\xBF";
  for (int slot = 0; slot < rudoridavu::StringTable::kSlotCount; ++slot) {
    out << "STR" << slot << " = \xC2\xB6Testo tradotto numero " << slot << " \xC2\xB6 /#/ remark\r\n";
  }
}

void BM_LoadDefaultsAndFullLanguageFile(benchmark::State& state) {
  std::string folder = MakeFolder();
  WriteFullLanguageFile(folder + "/Italiano.lng");
  rudoridavu::StringTable table;
  for (auto _ : state) {
    std::string name = "Italiano";
    rudoridavu::LoadLanguage(table, folder, name);
    benchmark::DoNotOptimize(table[2999]);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadDefaultsAndFullLanguageFile)->Unit(benchmark::kMicrosecond);

void BM_ColdWorkspaceStartUp(benchmark::State& state) {
  std::string app = MakeFolder();
  std::filesystem::create_directories(app + "/PROJECTS/Plant A/bin");
  std::filesystem::create_directories(app + "/LANGUAGE");
  WriteFullLanguageFile(app + "/LANGUAGE/Italiano.lng");
  std::ofstream(app + "/Rudoridavu.xml")
      << "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
         "<lastipadd><ipaddress>10.0.0.5</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang>"
         "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update></lastinternet>"
         "<EDE_File_Path><EDE_File_Path></EDE_File_Path></EDE_File_Path></Conf_Settings>";
  for (auto _ : state) {
    rudoridavu::StringTable texts;
    rudoridavu::Workspace workspace(app);
    benchmark::DoNotOptimize(workspace.StartUp(texts));
  }
  std::filesystem::remove_all(app);
}
BENCHMARK(BM_ColdWorkspaceStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
