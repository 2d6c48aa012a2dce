#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace rudoridavu {

// What a reader takes at a path besides a regular file.
enum class FileSources {
  // Nothing else: a FIFO, a device or a socket is refused before it can block
  // or go on for ever (project, settings and language files).
  RegularFileOnly,
  // A pipe or a device as well, read as it comes (an EDE file from /dev/stdin).
  // A FIFO no program writes to reads as an empty file, at once.
  PipesAndDevices,
};

struct ReadLimits {
  std::size_t mostBytes = 0;  // a file that holds more is refused
  FileSources sources = FileSources::RegularFileOnly;
};

enum class ReadOutcome { Read, Failed, TooLarge };

// Memory from malloc, which a file read as it comes grows in place where it can.
struct FreeMemory {
  void operator()(char* memory) const { std::free(memory); }
};
using MallocedBytes = std::unique_ptr<char, FreeMemory>;

class FileBytes;

// Reads a whole file. Failed, with a reason naming the path, when it cannot be
// read or is something the limits do not take; TooLarge, with a reason naming
// the path and the limit, when it holds more than limits.mostBytes: a regular
// file is refused by its size before it is read, a pipe or device once its
// bytes pass the limit. Bytes stay as they were unless Read. Throws
// std::bad_alloc when memory runs out first.
ReadOutcome ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& error, const ReadLimits& limits);
ReadOutcome ReadFileBytes(const std::string& path, std::string& bytes, std::string& error, const ReadLimits& limits);

// The bytes of a whole file, read straight into memory that was never
// filled before: a large file is written to memory once.
class FileBytes {
 public:
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend ReadOutcome ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& error,
                                   const ReadLimits& limits);
  MallocedBytes data_;
  std::size_t size_ = 0;
};

}  // namespace rudoridavu
