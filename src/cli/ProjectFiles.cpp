#include "cli/ProjectFiles.h"

#include "cli/CliCommon.h"

namespace rudoridavu::cli {

bool ProjectFolderFound(const std::string& projectDir) {
  if (FolderExists(projectDir)) return true;
  PrintError(projectDir + ": no such configuration folder");
  return false;
}

}  // namespace rudoridavu::cli
