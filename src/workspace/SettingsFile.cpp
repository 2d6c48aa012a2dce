#include "workspace/SettingsFile.h"

#include <vector>

#include "platform/Xml.h"

namespace rudoridavu {
namespace {

constexpr const char* kRootName = "Conf_Settings";
constexpr const char* kKeptEnding = ".bad";
// Far more than a folder ever collects; it only bounds the search when every name answers "taken".
constexpr int kMostKeptCopies = 1000;

// One key of the file, in the order of writing; a key holds text or a flag.
struct SettingKey {
  const char* section;
  const char* key;
  std::string StoredSettings::*text;
  bool StoredSettings::*flag;
};

const std::vector<SettingKey>& SettingKeys() {
  static const std::vector<SettingKey> keys = {
      {"lastproj", "projectname", &StoredSettings::projectName, nullptr},
      {"lastipadd", "ipaddress", &StoredSettings::lastIpAddress, nullptr},
      {"lastlang", "language", &StoredSettings::languageName, nullptr},
      {"lastinternet", "enable_internet", nullptr, &StoredSettings::internetEnabled},
      {"lastinternet", "enable_update", nullptr, &StoredSettings::updateCheckEnabled},
      {"EDE_File_Path", "EDE_File_Path", &StoredSettings::edeFilePath, nullptr},
  };
  return keys;
}

// A flag is set only by the exact text "1".
void ReadKey(const SettingKey& key, pugi::xml_node root, StoredSettings& settings) {
  pugi::xml_node element = root.child(key.section).child(key.key);
  if (!element) return;
  std::string text = ElementText(element);
  if (key.text != nullptr) {
    settings.*key.text = std::move(text);
  } else if (key.flag != nullptr) {
    settings.*key.flag = text == "1";
  }
}

SettingsRead SettingsOf(const XmlRoot& file) {
  SettingsRead result;
  result.load = file.load;
  if (file.load.state != FileState::Loaded) return result;
  // The first node is the root whatever its name; a declaration or comment in
  // its place leaves every setting at its default.
  if (file.root.type() != pugi::node_element) return result;
  for (const SettingKey& key : SettingKeys()) ReadKey(key, file.root, result.settings);
  return result;
}

}  // namespace

SettingsRead ReadSettingsFile(const std::string& path) {
  pugi::xml_document doc;
  return SettingsOf(LoadXmlRoot(path, doc, FirstNode));
}

SettingsRead ReadSettingsBytes(const std::string& bytes, const std::string& name) {
  pugi::xml_document doc;
  return SettingsOf(LoadXmlRootBytes(bytes, name, doc, FirstNode));
}

std::string KeptSettingsFilePath(const std::string& path, int copy) {
  return path + kKeptEnding + (copy > 1 ? std::to_string(copy) : std::string());
}

SettingsKeep KeepMalformedSettingsFile(const std::string& path, const FileMove& move) {
  SettingsKeep keep;
  for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
    const std::string candidate = KeptSettingsFilePath(path, copy);
    switch (move(path, candidate, keep.error)) {
      case MoveOutcome::Moved:
        keep.kept = true;
        keep.keptAs = candidate;
        return keep;
      case MoveOutcome::NameTaken:
        continue;
      case MoveOutcome::Failed:
        return keep;
    }
  }
  keep.error = "every name up to " + KeptSettingsFilePath(path, kMostKeptCopies) + " is taken";
  return keep;
}

std::string SettingsFileText(const StoredSettings& settings) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kRootName);
  for (const SettingKey& key : SettingKeys()) {
    pugi::xml_node section = root.child(key.section);
    if (!section) section = root.append_child(key.section);
    std::string value = key.text != nullptr ? settings.*key.text : (settings.*key.flag ? "1" : "0");
    section.append_child(key.key).text().set(value.c_str());
  }
  return XmlText(doc);
}

}  // namespace rudoridavu
