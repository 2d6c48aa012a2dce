#pragma once

#include <cstddef>
#include <string>

namespace rudoridavu::bench {

// A standard EDE file of that many objects of the listed types, ";"
// separated, CR LF line ends, in a folder of its own under the system's
// temporary folder; removed with it.
class EdeBenchFile {
 public:
  explicit EdeBenchFile(int objects);
  ~EdeBenchFile();
  EdeBenchFile(const EdeBenchFile&) = delete;
  EdeBenchFile& operator=(const EdeBenchFile&) = delete;

  const std::string& path() const { return path_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::string folder_;
  std::string path_;
  std::size_t bytes_ = 0;
};

}  // namespace rudoridavu::bench
