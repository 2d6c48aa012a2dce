// A configuration as "Update Device" and `compile` take it. The input is
// ParGen.xml, a NUL byte, then BACnet_Master_Access.xml (without a NUL byte
// it is the access file alone). The compiler reads files only, so both are
// written to a folder in memory (/dev/shm) for every input.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "compiler/CompileProject.h"

using namespace rudoridavu;

namespace {

class MemoryFolder {
 public:
  MemoryFolder() {
    std::string pattern = (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/fuzz-XXXXXX");
    fuzz::Require(::mkdtemp(pattern.data()) != nullptr, "a folder for the project files");
    path_ = pattern;
  }
  ~MemoryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  fuzz::Require(out.good(), "the project file is written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MemoryFolder folder;
  const std::string parGen = folder / "ParGen.xml";
  const std::string access = folder / "BACnet_Master_Access.xml";

  std::string_view input = fuzz::BytesOf(data, size);
  const std::size_t split = input.find('\0');
  std::filesystem::remove(parGen);
  if (split != std::string_view::npos) {
    Write(parGen, input.substr(0, split));
    input.remove_prefix(split + 1);
  }
  Write(access, input);

  const CompileResult result = CompileProject(parGen, access);
  if (result.compiled.ok) {
    fuzz::Require(result.images.bank1.size() == 2048 && result.images.bank1Esp32.size() == 2048,
                  "bank 1 images are 2048 bytes");
    fuzz::Require(result.images.bank2.size() == result.rowCount * 48, "bank 2 holds 48 bytes per row");
  } else {
    fuzz::Require(result.images.bank1.empty() && result.images.bank2.empty(), "a failed compile gives no image");
  }
  return 0;
}
