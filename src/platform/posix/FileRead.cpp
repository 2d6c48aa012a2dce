#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "platform/Folders.h"

namespace rudoridavu {
namespace {

// Where reading a file goes on: at a place of a regular file; from wherever a
// pipe or a device is.
enum class Reading { AtPlace, InTurn };

// Reads up to size bytes from offset on into to: fewer where the file ends.
// The count read, or nullopt with errno set on an error.
std::optional<std::size_t> ReadAt(int file, char* to, std::size_t size, std::size_t offset,
                                  Reading reading = Reading::AtPlace) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t read = reading == Reading::AtPlace
                             ? ::pread(file, to + got, size - got, static_cast<off_t>(offset + got))
                             : ::read(file, to + got, size - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return got;
}

// Memory for a file's bytes, not filled: the file is read straight into it.
MallocedBytes Unfilled(std::size_t size) {
  MallocedBytes memory(static_cast<char*>(std::malloc(std::max<std::size_t>(size, 1))));
  if (!memory) throw std::bad_alloc();
  return memory;
}

// The memory made larger with its bytes kept. A large block grows where the
// system maps it on, so a file read as it comes is never held twice.
void Grow(MallocedBytes& memory, std::size_t size) {
  char* grown = static_cast<char*>(std::realloc(memory.get(), size));
  if (grown == nullptr) throw std::bad_alloc();
  static_cast<void>(memory.release());
  memory.reset(grown);
}

// What an open file gave: its bytes, or the error that stopped the reading.
struct BytesRead {
  MallocedBytes memory;
  std::optional<std::size_t> size;  // nullopt on an error
  int error = 0;
};

// The size the file tells is read straight into place. Whatever follows it (a
// file still growing, or one that tells no size) is read after it as it
// comes, the memory growing with it, up to one byte past mostBytes: that byte
// tells the file holds more.
BytesRead ReadUpTo(int file, std::size_t told, Reading reading, std::size_t mostBytes) {
  constexpr std::size_t kMore = 65536;
  const std::size_t ceiling = mostBytes == std::numeric_limits<std::size_t>::max() ? mostBytes : mostBytes + 1;
  std::size_t capacity = std::min(told + kMore, ceiling);
  BytesRead read;
  read.memory = Unfilled(capacity);
  read.size = ReadAt(file, read.memory.get(), told, 0);
  for (bool more = read.size && *read.size == told; more;) {
    if (capacity - *read.size < kMore && capacity < ceiling) {
      capacity = capacity > ceiling / 2 ? ceiling : capacity * 2;
      Grow(read.memory, capacity);
    }
    if (*read.size == capacity) break;
    const std::optional<std::size_t> got =
        ReadAt(file, read.memory.get() + *read.size, capacity - *read.size, *read.size, reading);
    if (!got) {
      read.size.reset();
      break;
    }
    *read.size += *got;
    more = *got > 0;
  }
  if (!read.size) read.error = errno;
  return read;
}

// The descriptor of an open file, closed when it goes.
class OpenFile {
 public:
  // Opened without waiting: a plain open of a FIFO waits for a writer, for ever when none comes.
  explicit OpenFile(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return descriptor_; }

  // Reads wait for their bytes from now on, as a pipe's reader must; a FIFO
  // without a writer still ends at once.
  bool ReadsWait() const {
    const int flags = ::fcntl(descriptor_, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) == 0;
  }

 private:
  int descriptor_;
};

std::string NotARegularFile(const std::string& path, const char* kind) {
  return "cannot read " + path + ": it is " + kind + ", not a regular file";
}

// What something other than a regular file or a folder is, in a refusal's words.
const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

bool IsSocket(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The system's reason, except where it would mislead: a socket cannot be
// opened at all ("No such device or address"), and for a link whose target is
// gone "No such file" would deny the entry the user sees.
std::string OpenFailure(const std::string& path, int err) {
  if (err == ENXIO && IsSocket(path)) return NotARegularFile(path, "a socket");
  const std::optional<std::string> target = err == ENOENT ? LinkTarget(path) : std::nullopt;
  if (!target) return "cannot open " + path + ": " + std::strerror(err);
  return "cannot open " + path + ": it is a link to " + *target + ", which does not exist";
}

// Why the reader does not take what is open at path; nothing when it does.
std::optional<std::string> Refusal(const std::string& path, mode_t mode, FileSources sources) {
  if (S_ISDIR(mode)) return "cannot read " + path + ": " + std::strerror(EISDIR);
  if (S_ISREG(mode) || sources == FileSources::PipesAndDevices) return std::nullopt;
  return NotARegularFile(path, KindOf(mode));
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

std::string TooLarge(const std::string& path, std::size_t mostBytes) {
  return "cannot read " + path + ": it holds more than the " + SizeText(mostBytes) + " such a file may hold";
}

}  // namespace

ReadOutcome ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& error, const ReadLimits& limits) {
  const OpenFile file(path);
  if (file.Descriptor() < 0) {
    error = OpenFailure(path, errno);
    return ReadOutcome::Failed;
  }
  struct stat info {};
  if (::fstat(file.Descriptor(), &info) != 0 || !file.ReadsWait()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return ReadOutcome::Failed;
  }
  if (const std::optional<std::string> refusal = Refusal(path, info.st_mode, limits.sources)) {
    error = *refusal;
    return ReadOutcome::Failed;
  }
  const bool regular = S_ISREG(info.st_mode);
  const std::size_t told = regular && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  if (told > limits.mostBytes) {
    error = TooLarge(path, limits.mostBytes);
    return ReadOutcome::TooLarge;
  }
  BytesRead read = ReadUpTo(file.Descriptor(), told, regular ? Reading::AtPlace : Reading::InTurn, limits.mostBytes);
  if (!read.size) {
    error = "cannot read " + path + ": " + std::strerror(read.error);
    return ReadOutcome::Failed;
  }
  if (*read.size > limits.mostBytes) {
    error = TooLarge(path, limits.mostBytes);
    return ReadOutcome::TooLarge;
  }
  bytes.data_ = std::move(read.memory);
  bytes.size_ = *read.size;
  return ReadOutcome::Read;
}

ReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error, const ReadLimits& limits) {
  FileBytes read;
  const ReadOutcome outcome = ReadFileBytes(path, read, error, limits);
  if (outcome == ReadOutcome::Read) bytes.assign(read.View());
  return outcome;
}

}  // namespace rudoridavu
