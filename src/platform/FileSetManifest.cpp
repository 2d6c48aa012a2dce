#include "platform/FileSetManifest.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <map>

#include "platform/FileRead.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    table[i] = crc;
  }
  return table;
}();

// A file as the manifest gives it and as it is.
struct Figures {
  std::uintmax_t size = 0;
  std::uint32_t crc = 0;

  bool operator==(const Figures&) const = default;
};

std::string ManifestLine(std::string_view name, const Figures& figures) {
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, " %ju %08" PRIx32 "\n", figures.size, figures.crc);
  return std::string(name) + numbers;
}

// The figures of every well-formed line, by name; other lines are passed over.
std::map<std::string, Figures> ListedFigures(const std::string& text) {
  std::map<std::string, Figures> listed;
  for (const std::string& line : SplitLines(text)) {
    char name[256];
    Figures figures;
    char end = 0;
    if (std::sscanf(line.c_str(), "%255s %ju %8" SCNx32 "%c", name, &figures.size, &figures.crc, &end) == 3) {
      listed[name] = figures;
    }
  }
  return listed;
}

// A set's files are images of a few kilobytes; anything larger, or anything
// but a regular file, is not one of them.
constexpr ReadLimits kSetFileLimits{std::size_t{16} << 20, FileSources::RegularFileOnly};

bool ReadSetFile(const std::string& path, std::string& bytes) {
  std::string error;
  return ReadFileBytes(path, bytes, error, kSetFileLimits) == ReadOutcome::Read;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string FileSetManifestText(std::span<const FileInSet> files) {
  std::string text;
  for (const FileInSet& file : files) text += ManifestLine(file.name, {file.bytes.size(), Crc32(file.bytes)});
  return text;
}

std::vector<std::string> FilesOutsideTheManifest(const std::string& folder, const std::string& manifest,
                                                 std::span<const std::string> names) {
  const std::string manifestPath = JoinPath(folder, manifest);
  if (!PathExists(manifestPath)) return {};
  std::string text;
  const std::map<std::string, Figures> listed =
      ReadSetFile(manifestPath, text) ? ListedFigures(text) : std::map<std::string, Figures>{};

  std::vector<std::string> outside;
  for (const std::string& name : names) {
    const auto entry = listed.find(name);
    std::string bytes;
    const bool described = entry != listed.end() && ReadSetFile(JoinPath(folder, name), bytes) &&
                           entry->second == Figures{bytes.size(), Crc32(bytes)};
    if (!described) outside.push_back(name);
  }
  return outside;
}

}  // namespace rudoridavu
