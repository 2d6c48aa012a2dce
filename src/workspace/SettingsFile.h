#pragma once

#include <functional>
#include <string>

#include "platform/FileLoad.h"
#include "platform/Folders.h"

namespace rudoridavu {

// The device address the update window offers until another one is used.
inline constexpr const char* kDefaultUpdateAddress = "192.168.2.205";

// What the settings file remembers from one run to the next; each member
// starts at the value a missing setting takes.
struct StoredSettings {
  std::string projectName;
  std::string lastIpAddress = kDefaultUpdateAddress;
  std::string languageName = "English";
  bool internetEnabled = false;
  bool updateCheckEnabled = false;
  std::string edeFilePath;
};

struct SettingsRead {
  StoredSettings settings;
  FileLoad load;
};

inline constexpr const char* kSettingsFileName = "Rudoridavu.xml";

// Reads a settings file; every setting the file lacks keeps its default, and
// a file that is missing or cannot be parsed gives the defaults throughout.
SettingsRead ReadSettingsFile(const std::string& path);

// As ReadSettingsFile, for the bytes of a file already read; name stands for the file in errors.
SettingsRead ReadSettingsBytes(const std::string& bytes, const std::string& name);

// Where the copy-th malformed settings file is kept, counted from 1:
// "Rudoridavu.xml.bad", then "Rudoridavu.xml.bad2", ".bad3" ...
std::string KeptSettingsFilePath(const std::string& path, int copy);

// Moves a file to a name nothing has yet (MoveToNewName, or a stand-in).
using FileMove = std::function<MoveOutcome(const std::string& from, const std::string& to, std::string& error)>;

struct SettingsKeep {
  bool kept = false;
  std::string keptAs;  // with kept: the new path
  std::string error;   // without: why no copy could be kept
};

// Sets a malformed settings file aside under the first name of
// KeptSettingsFilePath that is free, so that the settings written later do
// not replace what the user had. A copy kept before is never replaced.
SettingsKeep KeepMalformedSettingsFile(const std::string& path, const FileMove& move);

// The settings file's whole text: the root "Conf_Settings" and its five sections.
std::string SettingsFileText(const StoredSettings& settings);

}  // namespace rudoridavu
