#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The section files of a configuration, in ProjectFiles order. Only the first
// two belong to this converter; the others are kept for the other families' editors.
inline constexpr std::array<const char*, 20> kSectionFileNames = {
    "ParGen.xml",           "BACnet_Master_Access.xml",       "Modbus_Master_Access.xml",
    "Modbus_TCP_Master_Access.xml", "CAN_Receive_Frames.xml", "CAN_Send_Frames.xml",
    "CAN_Receive_Info.xml", "CAN_Send_Info.xml",              "CANopen_SDO_Server.xml",
    "CANopen_SDO_Client.xml", "CANopen_PDO_Access.xml",       "DeviceNet_Master_Network.xml",
    "DeviceNet_Master_Define_Offset.xml", "NMEA_2000_Receive.xml", "NMEA_2000_Transmit.xml",
    "J1939_Receive.xml",    "J1939_Transmit.xml",             "KNX_SetAccess.xml",
    "SNMP_Trap.xml",        "DMX_Default_Values.xml"};

enum ProjectFile { ParGenFile = 0, BACnetAccessFile = 1 };

// What the start-up met that the user should hear of; the start-up itself always completes.
struct StartUpReport {
  std::vector<std::string> notices;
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

  std::string LastIpAddress = "192.168.2.205";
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
  // settings file that cannot be parsed is set aside as "Rudoridavu.xml.bad"
  // and the defaults are used; both that and an unreadable language file are
  // reported, never thrown.
  StartUpReport StartUp(StringTable& texts);

  // Points every ProjectFiles entry into ActiveProjectDir.
  void Set_Files();

  // Writes the settings file from the current state; false with a reason.
  bool Save_Setting(std::string& error) const;

  bool IsConfigurationOpen() const { return !ActiveProjectDir.empty(); }
  // The version-check timer runs only while both internet options are on.
  bool UpdateTimerWanted() const { return InternetEnabled && UpdateCheckEnabled; }

  std::string SettingsFilePath() const;
  const std::string& ParGenPath() const { return ProjectFiles[ParGenFile]; }
  const std::string& BACnetAccessPath() const { return ProjectFiles[BACnetAccessFile]; }

 private:
  void MakeFolders();
  void ReadSettings(StartUpReport& report);
  void ChooseOpenConfiguration();
};

}  // namespace rudoridavu
