#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "workspace/SettingsFile.h"

namespace rudoridavu {

// The section files of a configuration, in ProjectFiles order. Only the first
// two belong to this converter; the others are kept for the other families' editors.
inline constexpr std::array<const char*, 20> kSectionFileNames = {"ParGen.xml",
                                                                  "BACnet_Master_Access.xml",
                                                                  "Modbus_Master_Access.xml",
                                                                  "Modbus_TCP_Master_Access.xml",
                                                                  "CAN_Receive_Frames.xml",
                                                                  "CAN_Send_Frames.xml",
                                                                  "CAN_Receive_Info.xml",
                                                                  "CAN_Send_Info.xml",
                                                                  "CANopen_SDO_Server.xml",
                                                                  "CANopen_SDO_Client.xml",
                                                                  "CANopen_PDO_Access.xml",
                                                                  "DeviceNet_Master_Network.xml",
                                                                  "DeviceNet_Master_Define_Offset.xml",
                                                                  "NMEA_2000_Receive.xml",
                                                                  "NMEA_2000_Transmit.xml",
                                                                  "J1939_Receive.xml",
                                                                  "J1939_Transmit.xml",
                                                                  "KNX_SetAccess.xml",
                                                                  "SNMP_Trap.xml",
                                                                  "DMX_Default_Values.xml"};

enum ProjectFile { ParGenFile = 0, BACnetAccessFile = 1 };

// The folder of a configuration that holds its bank files. Every new
// configuration gets it at once, so its name lives here, below the compiler.
inline constexpr const char* kBankFolderName = "bin";

// What the start-up met that the user should hear of, in the language it
// loaded; the start-up itself always completes.
struct StartUpReport {
  std::vector<std::string> notices;
};

// What the start-up does with a settings file that cannot be parsed.
enum class MalformedSettings {
  SetAside,   // kept under a new name, so the run may write settings of its own
  LeaveAlone  // left where it is, for a run that only shows the settings
};

struct StartUpOptions {
  MalformedSettings malformedSettings = MalformedSettings::SetAside;
  FileMove moveFile = MoveToNewName;  // how a malformed settings file is set aside
};

// The configurator's state for one application folder: its folders, the open
// configuration and the remembered settings. Folders carry no trailing separator.
class Workspace {
 public:
  explicit Workspace(std::string appDir);

  std::string AppDir;
  std::string MasterDir;
  std::string ProjectsDir;
  std::string LanguageDir;

  // Both empty exactly when no configuration is open.
  std::string ActiveProjectName;
  std::string ActiveProjectDir;
  std::array<std::string, kSectionFileNames.size()> ProjectFiles;

  std::string LastIpAddress = kDefaultUpdateAddress;
  std::string LanguageName = "English";
  bool InternetEnabled = false;
  bool UpdateCheckEnabled = false;
  // Table-editing preferences of the options window; they live for the run only.
  bool EnterMovesToNextCell = false;
  bool AutoSizeOnDoubleClick = false;
  std::string EdeFilePath;
  std::vector<std::string> RowClipboard;

  // The start-up: folders, settings file, texts of the chosen language, the
  // remembered configuration, the EDE folder and the project file paths. A
  // settings file that cannot be parsed gives the defaults; it is set aside
  // (KeptSettingsFilePath) or, when that fails or is not asked for, held back.
  // Both that and an unreadable language file are reported, never thrown.
  StartUpReport StartUp(StringTable& texts, const StartUpOptions& options = {});

  // Points every ProjectFiles entry into ActiveProjectDir; all empty while no configuration is open.
  void Set_Files();

  // Writes the settings file from the current state; false with a reason.
  // While the settings file is held back it writes nothing and succeeds.
  bool Save_Setting(std::string& error) const;

  // A malformed settings file stands where the settings are written and no
  // copy of it was made: this run leaves it as it is.
  bool SettingsFileHeldBack() const { return settingsFileHeldBack_; }

  bool IsConfigurationOpen() const { return !ActiveProjectDir.empty(); }
  // The version-check timer runs only while both internet options are on.
  bool UpdateTimerWanted() const { return InternetEnabled && UpdateCheckEnabled; }

  std::string SettingsFilePath() const;
  const std::string& ParGenPath() const { return ProjectFiles[ParGenFile]; }
  const std::string& BACnetAccessPath() const { return ProjectFiles[BACnetAccessFile]; }

 private:
  // A notice kept as its message and values until the texts of the user's language are loaded.
  struct PendingNotice {
    Msg message;
    std::string first;
    std::string second;
  };

  void MakeFolders();
  std::optional<PendingNotice> ReadSettings(const StartUpOptions& options);
  std::optional<PendingNotice> DealWithMalformedSettings(const std::string& parseError, const StartUpOptions& options);
  void ChooseOpenConfiguration();

  bool settingsFileHeldBack_ = false;
};

}  // namespace rudoridavu
