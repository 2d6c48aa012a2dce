#pragma once

namespace rudoridavu {

// The string table's slots the windows show, by window. A language file sets
// them by number ("STR636 = ..."), so the numbers never change.
enum class Text : int {
  // The main window.
  Begin = 0,
  Step1 = 1,
  Step2 = 2,
  Step3 = 3,
  Step4 = 4,
  NoConfigurationOpened = 9,
  NoConfigurationHint = 10,
  OpenedConfiguration = 11,
  InformationHint = 12,
  OptionsHint = 13,
  CloseHint = 14,
  NewConfiguration = 15,
  OpenConfiguration = 16,
  UpdateDevice = 17,
  ProjectNotValid = 18,
  NewVersionAvailable = 19,
  SetCommunication = 20,
  SetBACnetAccess = 21,

  // New Configuration.
  NewProjectCaption = 100,
  NewProjectTitle = 101,
  NewProjectName = 102,
  NewProjectOK = 103,
  NewProjectCancel = 104,

  // Open Configuration.
  OpenConfCaption = 200,
  OpenConfTitle = 201,
  OpenConfList = 202,
  OpenConfOK = 203,
  OpenConfCancel = 204,

  // Software Options.
  OptionsCaption = 300,
  OptionsTitle = 301,
  OptionsLanguageTab = 302,
  OptionsConnectionTab = 303,
  OptionsPrevious = 307,
  OptionsNext = 308,
  OptionsEnableInternet = 309,
  OptionsCheckAtStart = 310,
  OptionsCheckNow = 311,
  OptionsOK = 312,
  OptionsCancel = 313,
  OptionsNewVersion = 314,
  OptionsNoUpdate = 315,
  OptionsSettingsTab = 319,
  OptionsEnterJumps = 320,
  OptionsDoubleClickAutoSize = 321,

  // Set Communication.
  ParGenCaption = 400,
  ParGenTitle = 401,
  ParGenOK = 402,
  ParGenCancel = 403,
  ParGenBACnetType = 404,
  ParGenBACnetIp = 406,
  ParGenGateway = 409,
  ParGenBACnetSerial = 413,
  ParGenUnsavedChanges = 443,
  ParGenEthernetUpdate = 444,
  ParGenCollapse = 445,
  ParGenExpand = 446,
  ParGenModbusTcpSlave = 457,
  ParGenSerialGateway = 535,

  // Set BACnet Access.
  AccessCaption = 600,
  AccessTitle = 601,
  AccessOK = 602,
  AccessCancel = 603,
  AccessDeleteRow = 604,
  AccessInsertRow = 605,
  AccessReadTab = 606,
  AccessWriteTab = 607,
  AccessReadRowNumber = 608,
  AccessReadObjectType = 611,
  AccessWriteRowNumber = 620,
  AccessWriteObjectType = 623,
  AccessDeleteRowQuestion = 636,
  AccessImportEde = 659,

  // Import EDE.
  ImportEdeCaption = 700,
  ImportEdeTitle = 701,
  ImportEdeOK = 702,
  ImportEdeCancel = 703,
  ImportEdeRowNumber = 704,
  ImportEdeAddress = 715,
  ImportEdeSelectAll = 718,
  ImportEdeUnselectAll = 719,
  ImportEdeIntegrity = 720,

  // Update Device.
  UpdateCaption = 2300,
  UpdateInsertAddress = 2301,
  UpdateCheckConnection = 2302,
  UpdatePing = 2303,
  UpdateCancel = 2304,
  UpdateNext = 2305,
  UpdateOptions = 2306,
  UpdateFirmware = 2307,
  UpdateReadFirmware = 2308,
  UpdateConfiguration = 2309,
  UpdateReadConfiguration = 2310,
  UpdateExecute = 2311,
  UpdateNotInNetwork = 2315,
};

}  // namespace rudoridavu
