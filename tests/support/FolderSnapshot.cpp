#include "support/FolderSnapshot.h"

#include <filesystem>

#include "support/TempFolder.h"

namespace rudoridavu::test {

FolderSnapshot TakeSnapshot(const std::string& folder) {
  namespace fs = std::filesystem;
  FolderSnapshot snapshot;
  std::error_code failed;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, failed)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      snapshot[name] = "folder";
    } else {
      const auto mode = static_cast<unsigned>(status.permissions() & fs::perms::mask);
      snapshot[name] = "file " + std::to_string(mode) + ": " + ReadFile(entry.path().string());
    }
  }
  return snapshot;
}

}  // namespace rudoridavu::test
