#pragma once

#include <string>

namespace rudoridavu {

// What the settings file remembers from one run to the next; each member
// starts at the value a missing setting takes.
struct StoredSettings {
  std::string projectName;
  std::string lastIpAddress = "192.168.2.205";
  std::string languageName = "English";
  bool internetEnabled = false;
  bool updateCheckEnabled = false;
  std::string edeFilePath;
};

enum class SettingsFileState { Read, Missing, Failed };

struct SettingsRead {
  StoredSettings settings;
  SettingsFileState state = SettingsFileState::Missing;
  std::string error;  // with Failed: the path, the parser's position and its description
};

inline constexpr const char* kSettingsFileName = "Rudoridavu.xml";

// Reads a settings file; every setting the file lacks keeps its default, and
// a file that is missing or cannot be parsed gives the defaults throughout.
SettingsRead ReadSettingsFile(const std::string& path);

// The settings file's whole text: the root "Conf_Settings" and its five sections.
std::string SettingsFileText(const StoredSettings& settings);

}  // namespace rudoridavu
