// The least a compile can do as a process, for CompileProcessBench to measure
// `rudoridavu-cli compile` against: parse the two project files with pugixml,
// then replace four bank files of the compile's sizes durably and as one set
// (each temporary file written and flushed, all four renamed, the folder
// flushed once). Usage: rudoridavu-compile-floor PROJECT_DIR
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kBank1Size = 2048;
constexpr std::size_t kRowSize = 48;

std::size_t RowsOf(const pugi::xml_document& access) {
  std::size_t rows = 0;
  for (const char* table : {"BACnet_Read", "BACnet_Write"}) {
    const pugi::xml_node node = access.first_child().child(table);
    rows += static_cast<std::size_t>(std::distance(node.children("row").begin(), node.children("row").end()));
  }
  return rows;
}

bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& temp) {
  temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && written && synced;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  const std::string dir = argv[1];
  pugi::xml_document parGen;
  pugi::xml_document access;
  if (!parGen.load_file((dir + "/ParGen.xml").c_str()) ||
      !access.load_file((dir + "/BACnet_Master_Access.xml").c_str())) {
    return 2;
  }
  const std::size_t rows = RowsOf(access);
  const std::string bank1(kBank1Size, '\x01');
  const std::string bank2(rows * kRowSize, '\x02');
  const std::string folder = dir + "/bin";
  const std::pair<const char*, const std::string*> files[] = {
      {"bank1.bin", &bank1}, {"bank2.bin", &bank2}, {"bank1_ESP32.bin", &bank1}, {"bank2_ESP32.bin", &bank2}};

  std::vector<std::string> temps;
  for (const auto& [name, bytes] : files) {
    if (!WriteTemporary(folder + "/" + name, *bytes, temps.emplace_back())) return 2;
  }
  for (std::size_t i = 0; i < temps.size(); ++i) {
    if (::rename(temps[i].c_str(), (folder + "/" + files[i].first).c_str()) != 0) return 2;
  }
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd < 0 || ::fsync(folderFd) != 0) return 2;
  ::close(folderFd);
  std::printf("{\"rows\": %zu}\n", rows);
  return 0;
}
