// Rudoridavu.xml as the program reads it at start.
#include "FuzzInput.h"
#include "workspace/SettingsFile.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(fuzz::BytesOf(data, size));
  const SettingsRead read = ReadSettingsBytes(bytes, "Rudoridavu.xml");
  fuzz::Require(read.load.state != FileState::Missing, "bytes are never a missing file");
  fuzz::Require(read.load.state == FileState::Loaded || !read.load.error.empty(), "a failed read says why");
  SettingsFileText(read.settings);
  return 0;
}
