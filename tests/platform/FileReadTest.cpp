#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/FileRead.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

constexpr ReadLimits kAnyFile{std::size_t{1} << 30, FileSources::PipesAndDevices};

TEST(FileRead, NamesThePathOfAFileThatCannotBeOpened) {
  test::TempFolder folder;
  std::string bytes = "kept";
  std::string error;
  EXPECT_EQ(ReadFileBytes(folder / "missing.txt", bytes, error, kAnyFile), ReadOutcome::Failed);
  EXPECT_NE(error.find(folder / "missing.txt"), std::string::npos);
  EXPECT_EQ(bytes, "kept");
  EXPECT_EQ(ReadFileBytes(folder.path(), bytes, error, kAnyFile), ReadOutcome::Failed);  // a folder is no file
}

// A pipe tells no size and has no places to read at: it is read as it comes,
// up to its limit.
TEST(FileRead, APipeIsReadAsItComes) {
  test::TempFolder folder;
  const std::string fifo = folder / "pipe";
  test::MakeFifo(fifo);
  const std::string written(200000, 'p');
  struct Case {
    std::size_t mostBytes;
    ReadOutcome outcome;
  };
  for (const Case& c : {Case{written.size(), ReadOutcome::Read}, Case{written.size() - 1, ReadOutcome::TooLarge}}) {
    // The writer is there before the reader opens: a FIFO without one reads as empty.
    const int writing = ::open(fifo.c_str(), O_RDWR);
    ASSERT_GE(writing, 0);
    std::thread writer([&] {
      for (std::size_t at = 0; at < written.size();) {
        const ssize_t wrote = ::write(writing, written.data() + at, written.size() - at);
        if (wrote <= 0) break;
        at += static_cast<std::size_t>(wrote);
      }
      ::close(writing);
    });
    std::string bytes;
    std::string error;
    // Short by one, the reader still takes every byte: one past its limit tells it the pipe holds more.
    const ReadOutcome outcome = ReadFileBytes(fifo, bytes, error, {c.mostBytes, FileSources::PipesAndDevices});
    writer.join();
    ASSERT_EQ(outcome, c.outcome) << c.mostBytes << ": " << error;
    if (c.outcome == ReadOutcome::Read) {
      EXPECT_TRUE(bytes == written);
    }
  }
}

// A large file is read whole: every byte in its place.
TEST(FileRead, ALargeFileIsReadWholeAndInOrder) {
  test::TempFolder folder;
  std::string written(3 * (std::size_t{1} << 20) + 7, '\0');
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<char>(i * 7 % 251);
  test::WriteFile(folder / "large.bin", written);
  std::string bytes;
  std::string error;
  ASSERT_EQ(ReadFileBytes(folder / "large.bin", bytes, error, kAnyFile), ReadOutcome::Read) << error;
  EXPECT_TRUE(bytes == written);
}

// Whatever stands at the path, the reading ends at once: with the bytes, or
// refused with the path and the reason.
TEST(FileRead, TakesOnlyWhatTheReaderTakesAndStopsAtItsLimit) {
  test::TempFolder folder;
  const std::string path = folder / "entry";
  const auto linkTo = [&](const std::string& target) {
    return [&, target] { std::filesystem::create_symlink(target, path); };
  };
  const auto fileOf = [&](std::size_t size) { return [&, size] { test::WriteFile(path, std::string(size, 'x')); }; };
  const auto sparseFileOf = [&](std::uintmax_t size) {
    return [&, size] {
      test::WriteFile(path, "");
      std::filesystem::resize_file(path, size);
    };
  };
  constexpr auto kRegular = FileSources::RegularFileOnly;
  constexpr auto kStreams = FileSources::PipesAndDevices;
  constexpr std::size_t kLimit = 1000;
  struct Case {
    const char* what;
    std::function<void()> make;
    FileSources sources;
    ReadOutcome outcome;
    std::string error;  // the reason after "cannot read <path>: "
  };
  const Case cases[] = {
      {"a file at the limit", fileOf(kLimit), kRegular, ReadOutcome::Read, ""},
      {"a file past the limit", fileOf(kLimit + 1), kRegular, ReadOutcome::TooLarge,
       "it holds more than the 1000 bytes such a file may hold"},
      {"a sparse file of a terabyte", sparseFileOf(std::uintmax_t{1} << 40), kRegular, ReadOutcome::TooLarge,
       "it holds more than the 1000 bytes such a file may hold"},
      {"a FIFO without a writer", [&] { test::MakeFifo(path); }, kRegular, ReadOutcome::Failed,
       "it is a FIFO, not a regular file"},
      {"a FIFO without a writer", [&] { test::MakeFifo(path); }, kStreams, ReadOutcome::Read, ""},
      {"a socket", [&] { test::MakeSocketFile(path); }, kRegular, ReadOutcome::Failed,
       "it is a socket, not a regular file"},
      {"a socket", [&] { test::MakeSocketFile(path); }, kStreams, ReadOutcome::Failed,
       "it is a socket, not a regular file"},
      {"a link to /dev/zero", linkTo("/dev/zero"), kRegular, ReadOutcome::Failed,
       "it is a character device, not a regular file"},
      {"a link to /dev/zero", linkTo("/dev/zero"), kStreams, ReadOutcome::TooLarge,
       "it holds more than the 1000 bytes such a file may hold"},
      {"a link to /dev/null", linkTo("/dev/null"), kStreams, ReadOutcome::Read, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    c.make();
    std::string bytes = "kept";
    std::string error;
    const ReadOutcome outcome = ReadFileBytes(path, bytes, error, {kLimit, c.sources});
    const std::string shown = std::string(c.what) + (c.sources == kRegular ? ", regular file only" : ", any source");
    EXPECT_EQ(outcome, c.outcome) << shown << ": " << error;
    if (c.outcome == ReadOutcome::Read) {
      EXPECT_EQ(bytes.size(), std::filesystem::is_regular_file(path) ? kLimit : 0u) << shown;
    } else {
      EXPECT_EQ(error, "cannot read " + path + ": " + c.error) << shown;
      EXPECT_EQ(bytes, "kept") << shown;
    }
  }
}

}  // namespace
}  // namespace rudoridavu
