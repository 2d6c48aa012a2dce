#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu {

// Replaces the file at path with bytes as one step: a temporary file in the
// same folder is written, flushed to disk and renamed over the old one, so a
// crash or a full disk leaves either the old file or the new one, never half
// of either. False with a reason naming the path; the old file is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// One file of a set that is replaced together.
struct FileInSet {
  std::string name;  // a plain file name inside the set's folder
  std::string_view bytes;
};

// What became of one file of the set.
struct FileSetEntry {
  bool replaced = false;
  std::string error;  // why it was not replaced, naming its path
};

// Replaces the files of folder as one set: every file is first written to a
// temporary file of its own and flushed to disk; only when all of them are
// written, and every old file can be replaced, are they renamed over the old
// files, and the folder is flushed once. When one cannot be written, nothing
// is replaced and no temporary file stays behind: its entry says why, the
// others' entries name it. A rename that the system refuses after others are
// done (a failing disk; a folder standing at a name is found before the
// first rename) leaves the files before it replaced, and the entries say so
// file by file. The entries come in the order of files.
std::vector<FileSetEntry> ReplaceFilesTogether(const std::string& folder, std::span<const FileInSet> files);

// Tests play a failing disk here. The sync hook runs in place of the system's
// flush of each written temporary file, the rename hook in place of each
// rename; both answer as the system calls do (0, or -1 with errno set). An
// empty hook gives the system's call back.
using FileSyncHook = std::function<int(int descriptor)>;
using FileRenameHook = std::function<int(const std::string& from, const std::string& to)>;
void SetFileSyncHook(FileSyncHook hook);
void SetFileRenameHook(FileRenameHook hook);

}  // namespace rudoridavu
