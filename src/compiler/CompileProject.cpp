#include "compiler/CompileProject.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "compiler/Bank1Image.h"
#include "compiler/CommunicationBlock.h"
#include "compiler/TableBank.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace rudoridavu {
namespace {

constexpr const char* kBankFolder = "bin";

struct BankFile {
  const char* name;
  std::vector<std::uint8_t> CompiledImages::*image;
};

// The order the files are written in.
constexpr BankFile kBankFiles[] = {
    {"bank1.bin", &CompiledImages::bank1},
    {"bank2.bin", &CompiledImages::bank2},
    {"bank1_ESP32.bin", &CompiledImages::bank1Esp32},
    {"bank2_ESP32.bin", &CompiledImages::bank2Esp32},
};
static_assert(std::size(kBankFiles) == std::tuple_size_v<decltype(BankFilesReport::files)>);

constexpr std::int32_t kFirstBankType = 0;
constexpr std::int32_t kLastBankType = 2;

std::vector<std::uint8_t> Bank1Bytes(std::size_t (*build)(const BankParameters&, std::span<std::uint8_t>),
                                     const BankParameters& record) {
  std::vector<std::uint8_t> image(kBank1Size);
  image.resize(build(record, image));
  return image;
}

std::vector<std::uint8_t> TableBankBytes(const TableRows& rows) {
  std::vector<std::uint8_t> image(rows.count * kAccessRowSize);
  image.resize(BuildTableBank(rows, image));
  return image;
}

}  // namespace

CompileResult CompileProject(const std::string& parGenPath, const std::string& accessPath, char decimalSeparator) {
  CompileResult result;
  BankParameters standard;
  BankParameters esp32;
  auto rows = std::make_unique<TableRows>();
  ResetStandardParameters(standard);
  ResetEsp32Parameters(esp32);
  ResetTableRows(*rows);

  // The table rows depend on the bank type, so ParGen.xml comes first.
  CommunicationRead communication = ApplyCommunicationParameters(parGenPath, standard, esp32);
  result.bankType = communication.bankType;
  if (communication.load.state == FileState::Failed) {
    result.error = std::move(communication.load.error);
    return result;
  }
  AccessTablesRead tables = ReadAccessTables(accessPath, result.bankType, decimalSeparator, *rows, standard, esp32);
  if (tables.load.state == FileState::Failed) {
    result.error = std::move(tables.load.error);
    return result;
  }
  result.rowCount = tables.rowCount;

  result.images.bank1 = Bank1Bytes(BuildStandardBank1, standard);
  result.images.bank2 = TableBankBytes(*rows);
  result.images.bank1Esp32 = Bank1Bytes(BuildEsp32Bank1, esp32);
  result.images.bank2Esp32 = TableBankBytes(*rows);
  return result;
}

bool BankTypeAccepted(std::int32_t bankType) { return bankType >= kFirstBankType && bankType <= kLastBankType; }

bool BankFilesReport::AllWritten() const {
  return std::all_of(files.begin(), files.end(), [](const BankFileWrite& file) { return file.written; });
}

BankFilesReport WriteBankFiles(const std::string& projectDir, const CompiledImages& images) {
  BankFilesReport report;
  const std::string folder = JoinPath(projectDir, kBankFolder);
  // A failure here shows as the files' own errors.
  if (!FolderExists(folder)) MakeFolder(folder);

  std::array<FileInSet, std::size(kBankFiles)> set;
  for (std::size_t i = 0; i < std::size(kBankFiles); ++i) {
    const std::vector<std::uint8_t>& image = images.*kBankFiles[i].image;
    set[i] = {kBankFiles[i].name, std::string_view(reinterpret_cast<const char*>(image.data()), image.size())};
    BankFileWrite& file = report.files[i];
    file.name = kBankFiles[i].name;
    file.path = JoinPath(folder, file.name);
    file.size = image.size();
  }
  std::vector<FileSetEntry> entries = ReplaceFilesTogether(folder, set);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    report.files[i].written = entries[i].replaced;
    report.files[i].error = std::move(entries[i].error);
  }
  return report;
}

}  // namespace rudoridavu
