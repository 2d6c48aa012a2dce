#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rudoridavu {

// The messages this program shows that have no slot in the string table: the
// questions, refusals and notices it adds around the windows. Each has a
// stable key that a language file addresses on a line of its own
// ("MSG_TABLE_END_DROPS = ..."); "%1", "%2" ... stand for the values joined in.
enum class Msg {
  TableEndDrops,
  TableEndDropsOne,
  AccessUnsavedChanges,
  ReplaceUnreadableFile,
  ReplacementSettingsShown,
  ReplacementTablesShown,
  ReadTableName,
  WriteTableName,
  ImportNoRoom,
  ImportNoRoomBoth,
  ImportNoRoomTable,
  RowCountOne,
  RowCountMany,
  ImportFreeRowsNone,
  ImportFreeRowsOne,
  ImportFreeRowsMany,
  EdeMelcohitShortLines,
  EdeNoObjects,
  EdeFileFilter,
  CompiledInto,
  CompiledFile,
  UpdateToolWait,
  UpdateToolNotStarted,
  UpdateToolExitCode,
  UpdateToolStillRunning,
  FirmwareMissing,
  SettingsKeptAs,
  SettingsNotKept,
  SettingsDefaultsUsed,
  LanguageFileUnreadable,
  NoLanguageFiles,
  SettingOutOfRange,
  BankFilesMissing,
  VersionCheckFailed,
  EdeDeviceLabel,
  EdeDeviceNamedOne,
  EdeDeviceNamedMany,
  EdeDeviceUnnamedOne,
  EdeDeviceUnnamedMany,
  EdeNoDevices,
  EdeDeviceNeeded,
  EdeDeviceNotListed,
  EdeDeviceColumn,
  EdeUnitColumn,
  EdeImportNoAddress,
  MapOverlap,
  MapSharedBit,
  MapPastEnd,
  MapUnplaceable,
  MapOddStart,
  MapSizeMismatch,
  ModbusPortNoBACnetPort,
  EdeReadSwapColumn,
  EdeWriteSwapColumn,
  MapTabName,
  MapSaveAnyway,
  MapMoreFindings,
  MapExportButton,
  MapExportFilters,
  MapExportFailed,
  MapImageCaption,
  MapSpanTip,
  MapColumnTable,
  MapColumnRow,
  MapColumnRegisters,
  MapColumnBytes,
  MapColumnStartBit,
  MapColumnSize,
  MapColumnAddress,
  MapColumnObjectType,
  MapColumnInstance,
  MapColumnObject,
  MapColumnProperty,
  MapColumnDataType,
  MapColumnMnemonic,
  MapColumnFlags,
  MapDocumentTitle,
  MapDocumentBACnetType,
  MapDocumentDate,
  MapDocumentPage,
  MapFindingsTitle,
  MapNoFindings,
  MapImageTitle,
  CheckUntranslated,
  CheckNeverShown,
  CheckNoEquals,
  CheckIndexNotANumber,
  CheckIndexOutOfRange,
  CheckIndexLostDigit,
  CheckUnknownMessageKey,
  CheckEmptyText,
  CheckWrongCase,
  CheckOuterBlanks,
  CheckSetTwice,
  CheckTextAfterPilcrow,
  CheckComplete,
  CheckFindingsOne,
  CheckFindingsMany,
  ProjectBeingChanged,
  FileChangedOnDisk,
  ChangedFileReplace,
  ChangedFileKeep,
  ChangedFileBack,
  BankFilesNotOneSet,
  OutOfMemory,
  MapRegisterNote,
  NoConfiguration,
  SettingTooLong,
  BankFilesNotFiles,
  CheckSameAsEnglishTitle,
  CheckSameAsEnglish,
  PasteValueRefused,
  CellReadOnly,
  CellTakesItems,
  CellTakesItemsOrNumber,
  CellTakesYOrN,
  CellTakesNoLineBreak,
  PasteRowsPastEnd,
  PasteColumnsPastEnd,
  MapSpanClashesOne,
  MapSpanClashes,
  MapExportFileName,
  UpdateToolLeftRunning,
  UpdateToolSucceeded,
  UpdateToolBusyNoCompile,
  TableEndAtRow,
  TableEndAtRowOne,
  EdeUnsavedChoices,
  EdeFileTooLarge,
  kCount
};

inline constexpr std::size_t kAddedTextCount = static_cast<std::size_t>(Msg::kCount);

struct AddedText {
  Msg id;
  const char* key;      // "MSG_..." as a language file names it
  const char* english;  // the built-in text
};

// Every added message in Msg order.
std::span<const AddedText> AddedTexts();

// The message a language file key names; nothing for an unknown key.
std::optional<Msg> AddedTextByKey(std::string_view key);

// The text with "%1", "%2" ... replaced by the values in order; a marker
// without a value stays as it stands.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace rudoridavu
