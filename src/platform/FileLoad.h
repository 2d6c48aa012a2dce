#pragma once

#include <string>

namespace rudoridavu {

// How reading a file went: read, not there at all, or there but unreadable
// (no permission, a folder, not well-formed).
enum class FileState { Loaded, Missing, Failed };

// What every file reader reports beside what it read.
struct FileLoad {
  FileState state = FileState::Missing;
  // With Failed: the path and the reason, for a parsed file the parser's line,
  // column and description. A reader may give a reason with Missing too.
  std::string error;

  bool operator==(const FileLoad&) const = default;
};

}  // namespace rudoridavu
