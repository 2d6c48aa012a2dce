#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rudoridavu {

// The four images of one compile, each exactly as long as its file.
struct CompiledImages {
  std::vector<std::uint8_t> bank1;       // 2048 bytes, standard layout
  std::vector<std::uint8_t> bank2;       // 48 bytes per table row
  std::vector<std::uint8_t> bank1Esp32;  // 2048 bytes, ESP32 layout
  std::vector<std::uint8_t> bank2Esp32;  // the same bytes as bank2
};

struct CompileResult {
  std::int32_t bankType = 0;  // BACnet_Master_Type as read, whatever its value; 0 without ParGen.xml
  std::size_t rowCount = 0;
  CompiledImages images;
  // A project file that exists but could not be loaded: its path, position
  // and reason. The images are then empty and no bank file may be written.
  std::string error;

  bool Compiled() const { return error.empty(); }
};

// Compiles ParGen.xml and BACnet_Master_Access.xml into the four bank images.
// A missing file is no error: the initial values and no table rows are used.
CompileResult CompileProject(const std::string& parGenPath, const std::string& accessPath);

// The bank types the device knows (0 BACnet/IP, 1 BACnet MS/TP, 2); the files
// are written for any other type too, and the caller then refuses the update.
bool BankTypeAccepted(std::int32_t bankType);

struct BankFileWrite {
  std::string name;  // "bank1.bin", ...
  std::string path;
  std::size_t size = 0;
  bool written = false;
  std::string error;  // why the file was not replaced: its own fault, or the file that stopped the set
};

struct BankFilesReport {
  std::array<BankFileWrite, 4> files;

  bool AllWritten() const;
};

// Replaces bin/bank1.bin, bin/bank2.bin, bin/bank1_ESP32.bin and
// bin/bank2_ESP32.bin under projectDir as one set (ReplaceFilesTogether),
// making the bin folder when it is missing: when one of them cannot be
// written, none is replaced and the report says why, file by file.
BankFilesReport WriteBankFiles(const std::string& projectDir, const CompiledImages& images);

}  // namespace rudoridavu
