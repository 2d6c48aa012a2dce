#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Folders.h"

namespace rudoridavu {
namespace {

FileSyncHook& SyncHook() {
  static FileSyncHook hook;
  return hook;
}

FileRenameHook& RenameHook() {
  static FileRenameHook hook;
  return hook;
}

int SyncFile(int fd) { return SyncHook() ? SyncHook()(fd) : ::fsync(fd); }

int RenameFile(const std::string& from, const std::string& to) {
  return RenameHook() ? RenameHook()(from, to) : ::rename(from.c_str(), to.c_str());
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string Reason(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

bool Fail(std::string& error, const std::string& what, const std::string& path, int err) {
  error = Reason(what, path, err);
  return false;
}

// The rename needs only the folder's permission, so a file its owner made
// read-only is refused here; by its mode, since access() lets root write anything.
bool RefuseReadOnly(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || (info.st_mode & S_IWUSR) != 0) return false;
  error = path + " is read-only";
  return true;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

// Writes bytes to a new temporary file beside path, flushed to disk and
// closed, and gives its name in temp. False with a reason naming path; no
// temporary file is then left behind.
bool WriteTemporary(const std::string& path, std::string_view bytes, std::string& temp, std::string& error) {
  temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    temp.clear();
    return Fail(error, "cannot write", path, errno);
  }

  // The new file keeps the permissions of the one it replaces.
  struct stat old {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
  ::fchmod(fd, mode);

  int err = WriteAll(fd, bytes);
  if (err == 0 && SyncFile(fd) != 0) err = errno;
  // Closed on every road; a failed close can be the first news of a failed write.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  ::unlink(temp.c_str());
  temp.clear();
  return Fail(error, "cannot write", path, err);
}

// The rename itself reaches the disk with the folder's entry.
void SyncFolder(const std::string& folder) {
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// The refusals that can be known before renaming: a read-only file, a folder
// standing at the name, and an entry of another user in a folder with the sticky bit.
bool CanReplace(const std::string& path, const struct stat& folder, std::string& error) {
  if (RefuseReadOnly(path, error)) return false;
  struct stat target {};
  if (::lstat(path.c_str(), &target) != 0) return true;
  if (S_ISDIR(target.st_mode)) return Fail(error, "cannot replace", path, EISDIR);
  const uid_t user = ::geteuid();
  if ((folder.st_mode & S_ISVTX) != 0 && user != 0 && target.st_uid != user && folder.st_uid != user) {
    return Fail(error, "cannot replace", path, EPERM);
  }
  return true;
}

void RemoveTemporaries(std::vector<std::string>& temps) {
  for (std::string& temp : temps) {
    if (!temp.empty()) ::unlink(temp.c_str());
    temp.clear();
  }
}

// Every entry but the one at culprit says that culprit stopped it.
void BlameOthers(std::vector<FileSetEntry>& entries, const std::vector<std::string>& paths, std::size_t culprit,
                 const char* verb) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i == culprit || entries[i].replaced) continue;
    entries[i].error = paths[i] + " not written because " + NameOf(paths[culprit]) + " could not be " + verb;
  }
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  if (RefuseReadOnly(path, error)) return false;
  std::string temp;
  if (!WriteTemporary(path, bytes, temp, error)) return false;
  if (RenameFile(temp, path) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace", path, err);
  }
  SyncFolder(FolderOf(path));
  return true;
}

std::vector<FileSetEntry> ReplaceFilesTogether(const std::string& folder, std::span<const FileInSet> files) {
  std::vector<FileSetEntry> entries(files.size());
  std::vector<std::string> paths;
  for (const FileInSet& file : files) paths.push_back(JoinPath(folder, file.name));
  std::vector<std::string> temps(files.size());

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!WriteTemporary(paths[i], files[i].bytes, temps[i], entries[i].error)) {
      RemoveTemporaries(temps);
      BlameOthers(entries, paths, i, "written");
      return entries;
    }
  }

  struct stat folderInfo {};
  ::stat(folder.c_str(), &folderInfo);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!CanReplace(paths[i], folderInfo, entries[i].error)) {
      RemoveTemporaries(temps);
      BlameOthers(entries, paths, i, "written");
      return entries;
    }
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (RenameFile(temps[i], paths[i]) != 0) {
      entries[i].error = Reason("cannot replace", paths[i], errno);
      if (i > 0) entries[i].error += " (the files before it were replaced)";
      RemoveTemporaries(temps);
      BlameOthers(entries, paths, i, "replaced");
      break;
    }
    temps[i].clear();
    entries[i].replaced = true;
  }
  if (!entries.empty() && entries.front().replaced) SyncFolder(folder);
  return entries;
}

void SetFileSyncHook(FileSyncHook hook) { SyncHook() = std::move(hook); }
void SetFileRenameHook(FileRenameHook hook) { RenameHook() = std::move(hook); }

}  // namespace rudoridavu
