#include "support/EdeBenchFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rudoridavu::bench {

EdeBenchFile::EdeBenchFile(int objects) {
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
  for (int i = 0; i < objects; ++i) {
    const int type = types[i % 10];
    out << "DEV1000_OBJ" << i << ";1000;Floor" << i / 1000 << "_Room" << i % 1000 << "_Point;" << type << ';' << i
        << ";Temperature sensor in room " << i % 1000 << " of floor " << i / 1000 << ";21.5;-40;80;" << kSettable[i % 3]
        << ";Y;30;5;;62;Reg " << 40001 + i << ";\r\n";
  }
  bytes_ = static_cast<std::size_t>(out.tellp());
}

EdeBenchFile::~EdeBenchFile() { std::filesystem::remove_all(folder_); }

}  // namespace rudoridavu::bench
