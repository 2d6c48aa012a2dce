#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The source tree's folders form a stack: a file includes headers of its own
// folder and of the folders below it, never above. Window files (the U* units
// and ui/) may also use ui/ and Qt; the core never does.

namespace rudoridavu {
namespace {

namespace fs = std::filesystem;

// From the bottom up; ui/ is beside the stack, for window files only.
constexpr std::array kStack = {"platform", "text",     "i18n",   "workspace", "comm",
                               "bacnet",   "compiler", "update", "app",       "cli"};

int Rank(const std::string& folder) {
  auto found = std::find(kStack.begin(), kStack.end(), folder);
  return found == kStack.end() ? -1 : static_cast<int>(found - kStack.begin());
}

bool IsWindowFile(const fs::path& file, const std::string& folder) {
  const std::string name = file.filename().string();
  return folder == "ui" || (name.size() > 1 && name[0] == 'U' && std::isupper(static_cast<unsigned char>(name[1])));
}

struct Include {
  std::string text;
  bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_search(line, match, kInclude)) includes.push_back({match[2].str(), match[1].str() == "\""});
  }
  return includes;
}

// Every broken rule, as "file: include (why)".
std::vector<std::string> FolderGraphFaults(const fs::path& source) {
  std::vector<std::string> faults;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".h" && file.extension() != ".cpp") continue;
    const fs::path relative = file.lexically_relative(source);
    if (std::distance(relative.begin(), relative.end()) < 2) continue;  // main.cpp, the desktop program's top
    const std::string folder = relative.begin()->string();
    const bool window = IsWindowFile(file, folder);
    for (const Include& include : IncludesOf(file)) {
      const std::string fault = relative.string() + ": " + include.text;
      if (!window && (include.text.starts_with("Q") || include.text.starts_with("ui/"))) {
        faults.push_back(fault + " (the core uses no Qt and no window)");
      }
      if (!include.quoted) continue;
      const std::size_t slash = include.text.find('/');
      if (slash == std::string::npos) continue;
      const std::string target = include.text.substr(0, slash);
      if (target == "ui" || target == folder) continue;
      if (folder == "ui" ? Rank(target) > Rank("workspace") : Rank(target) > Rank(folder)) {
        faults.push_back(fault + " (includes a folder above its own)");
      }
    }
  }
  return faults;
}

TEST(FolderGraph, NoFileIncludesAFolderAboveItsOwnAndTheCoreHasNoQt) {
  const fs::path source = fs::path(RUDORIDAVU_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(source));
  std::vector<std::string> faults = FolderGraphFaults(source);
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST(FolderGraph, EveryFolderOfTheTreeHasItsPlace) {
  for (const auto& entry : fs::directory_iterator(fs::path(RUDORIDAVU_SOURCE_DIR) / "src")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_TRUE(folder == "ui" || Rank(folder) >= 0) << folder << " is in no place of the stack";
  }
}

}  // namespace
}  // namespace rudoridavu
