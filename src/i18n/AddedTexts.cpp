/*
 * Keeps the built-in English wording of the added messages and joins values into a wording. One
 * constant table ties each Msg to its language file key and its English text, and a compile-time
 * check makes an entry's position equal to its enum value. AddedTexts hands out that table for
 * access by position, while AddedTextByKey goes the other way, from a key to the Msg. FillIn does
 * not consult the table, so it treats a translated wording just like an English one. Nothing here
 * changes at run time, so the functions can be called in any order.
 */
#include "i18n/AddedTexts.h"

#include <array>

namespace rudoridavu {
namespace {

// A new message needs an enumerator before kCount and an entry at the same position here:
// AccessUnsavedChanges has the value 2 and therefore stands at index 2. The array size comes from
// kCount, so a surplus entry does not compile. Keys have to be unique, because the lookup by key
// stops at the first match. Markers are tied to the order of the values the caller passes, so
// renumbering them in a text means changing its callers as well. One marker may occur twice, as %1
// does in TableEndAtRow. Singular and plural have entries of their own, since FillIn substitutes
// values but does not inflect words.
constexpr std::array<AddedText, kAddedTextCount> kAddedTexts{{
    {Msg::TableEndDrops, "MSG_TABLE_END_DROPS",
     "Rows %1 to %2 of the %3 table follow an empty row and will not be saved. Save anyway?"},
    {Msg::TableEndDropsOne, "MSG_TABLE_END_DROPS_ONE",
     "Row %1 of the %2 table is after the end of the table and will not be saved. Save anyway?"},
    {Msg::AccessUnsavedChanges, "MSG_ACCESS_UNSAVED_CHANGES",
     "The tables were changed. Do you want to close without saving the changes?"},
    {Msg::ReplaceUnreadableFile, "MSG_REPLACE_UNREADABLE_FILE", "This file could not be read. Replace it with %1?"},
    {Msg::ReplacementSettingsShown, "MSG_REPLACEMENT_SETTINGS_SHOWN", "the settings shown"},
    {Msg::ReplacementTablesShown, "MSG_REPLACEMENT_TABLES_SHOWN", "the tables shown"},
    {Msg::ReadTableName, "MSG_READ_TABLE_NAME", "read"},
    {Msg::WriteTableName, "MSG_WRITE_TABLE_NAME", "write"},
    {Msg::ImportNoRoom, "MSG_IMPORT_NO_ROOM", "The EDE import needs %1; nothing was imported."},
    {Msg::ImportNoRoomBoth, "MSG_IMPORT_NO_ROOM_BOTH", "The EDE import needs %1, and %2; nothing was imported."},
    {Msg::ImportNoRoomTable, "MSG_IMPORT_NO_ROOM_TABLE", "%1 in the %2 table, but %3 there"},
    {Msg::RowCountOne, "MSG_ROW_COUNT_ONE", "1 row"},
    {Msg::RowCountMany, "MSG_ROW_COUNT_MANY", "%1 rows"},
    {Msg::ImportFreeRowsNone, "MSG_IMPORT_FREE_ROWS_NONE", "no row is free"},
    {Msg::ImportFreeRowsOne, "MSG_IMPORT_FREE_ROWS_ONE", "only 1 row is free"},
    {Msg::ImportFreeRowsMany, "MSG_IMPORT_FREE_ROWS_MANY", "only %1 rows are free"},
    {Msg::EdeMelcohitShortLines, "MSG_EDE_MELCOHIT_SHORT_LINES",
     "These lines of the Melcohit EDE file end before the converter's last column, the device address: %1. Their "
     "objects are read from the columns the lines have; a column a line lacks is left empty, and an object without "
     "an address takes the one given for the import."},
    {Msg::EdeNoObjects, "MSG_EDE_NO_OBJECTS",
     "%1 lists no object that the converter can read or write. Nothing can be imported from it."},
    {Msg::EdeFileFilter, "MSG_EDE_FILE_FILTER", "BACnet EDE File (*.csv)"},
    {Msg::CompiledInto, "MSG_COMPILED_INTO", "The configuration was compiled into:"},
    {Msg::CompiledFile, "MSG_COMPILED_FILE", "%1 (%2 bytes)"},
    {Msg::UpdateToolWait, "MSG_UPDATE_TOOL_WAIT", "Waiting for the update tool to finish..."},
    {Msg::UpdateToolNotStarted, "MSG_UPDATE_TOOL_NOT_STARTED", "The update tool %1 could not be started: %2"},
    {Msg::UpdateToolExitCode, "MSG_UPDATE_TOOL_EXIT_CODE",
     "The update tool ended with exit code %1. Check the device before you use it."},
    {Msg::UpdateToolStillRunning, "MSG_UPDATE_TOOL_STILL_RUNNING",
     "The update tool started before is still running. Wait until it has finished, then start the update again."},
    {Msg::FirmwareMissing, "MSG_FIRMWARE_MISSING",
     "These firmware images are missing from %1: %2. Copy them there, or untick the firmware box."},
    {Msg::SettingsKeptAs, "MSG_SETTINGS_KEPT_AS", "%1; the file was kept as %2 and the defaults are used"},
    {Msg::SettingsNotKept, "MSG_SETTINGS_NOT_KEPT",
     "%1; no copy of it could be kept (%2), so it is left as it is and the defaults are used for this run"},
    {Msg::SettingsDefaultsUsed, "MSG_SETTINGS_DEFAULTS_USED", "%1; the defaults are used"},
    {Msg::LanguageFileUnreadable, "MSG_LANGUAGE_FILE_UNREADABLE", "%1; the texts loaded so far are kept"},
    {Msg::NoLanguageFiles, "MSG_NO_LANGUAGE_FILES", "No language files were found in %1."},
    {Msg::SettingOutOfRange, "MSG_SETTING_OUT_OF_RANGE", "Error!! %1 must be a whole number between %2 and %3"},
    {Msg::BankFilesMissing, "MSG_BANK_FILES_MISSING",
     "These bank files are missing from %1: %2. Compile the configuration first, or untick the configuration box."},
    {Msg::VersionCheckFailed, "MSG_VERSION_CHECK_FAILED", "The version check failed: %1"},
    {Msg::EdeDeviceLabel, "MSG_EDE_DEVICE_LABEL", "Device:"},
    {Msg::EdeDeviceNamedOne, "MSG_EDE_DEVICE_NAMED_ONE", "%1 – %2 (1 object)"},
    {Msg::EdeDeviceNamedMany, "MSG_EDE_DEVICE_NAMED_MANY", "%1 – %2 (%3 objects)"},
    {Msg::EdeDeviceUnnamedOne, "MSG_EDE_DEVICE_UNNAMED_ONE", "%1 (1 object)"},
    {Msg::EdeDeviceUnnamedMany, "MSG_EDE_DEVICE_UNNAMED_MANY", "%1 (%2 objects)"},
    {Msg::EdeNoDevices, "MSG_EDE_NO_DEVICES", "none"},
    {Msg::EdeDeviceNeeded, "MSG_EDE_DEVICE_NEEDED",
     "%1 lists the objects of %2 devices: %3. Name the one to import with --device; nothing was imported."},
    {Msg::EdeDeviceNotListed, "MSG_EDE_DEVICE_NOT_LISTED",
     "%1 lists no object of device %2 (its devices: %3); nothing was imported."},
    {Msg::EdeDeviceColumn, "MSG_EDE_DEVICE_COLUMN", "Device"},
    {Msg::EdeUnitColumn, "MSG_EDE_UNIT_COLUMN", "Unit"},
    {Msg::EdeImportNoAddress, "MSG_EDE_IMPORT_NO_ADDRESS",
     "The EDE import has no device address for %1 of the chosen objects: type the ID or IP address of the BACnet "
     "device. Nothing was imported."},
    {Msg::MapOverlap, "MSG_MAP_OVERLAP", "Rows %1 and %2 of the %3 table share bytes %4 to %5."},
    {Msg::MapSharedBit, "MSG_MAP_SHARED_BIT", "Rows %1 and %2 of the %3 table share bit %4 of byte %5."},
    {Msg::MapPastEnd, "MSG_MAP_PAST_END",
     "Row %1 of the %2 table takes bytes %3 to %4, past the end of its %5-byte image."},
    {Msg::MapUnplaceable, "MSG_MAP_UNPLACEABLE",
     "Row %1 of the %2 table cannot be placed in the image: Position \"%3\", NumByte \"%4\"."},
    {Msg::MapOddStart, "MSG_MAP_ODD_START", "Row %1 of the %2 table holds %3 bytes from the odd byte %4."},
    {Msg::MapSizeMismatch, "MSG_MAP_SIZE_MISMATCH",
     "Row %1 of the %2 table has NumByte %3, but its property takes %4 bytes."},
    {Msg::ModbusPortNoBACnetPort, "MSG_MODBUS_PORT_NO_BACNET_PORT",
     "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
    {Msg::EdeReadSwapColumn, "MSG_EDE_READ_SWAP_COLUMN", "Read Swap"},
    {Msg::EdeWriteSwapColumn, "MSG_EDE_WRITE_SWAP_COLUMN", "Write Swap"},
    {Msg::MapTabName, "MSG_MAP_TAB_NAME", "Modbus Map"},
    {Msg::MapSaveAnyway, "MSG_MAP_SAVE_ANYWAY", "Save anyway?"},
    {Msg::MapMoreFindings, "MSG_MAP_MORE_FINDINGS", "... and %1 more."},
    {Msg::MapExportButton, "MSG_MAP_EXPORT_BUTTON", "Export map..."},
    {Msg::MapExportFilters, "MSG_MAP_EXPORT_FILTERS", "Modbus map as CSV (*.csv);;Modbus map as PDF (*.pdf)"},
    {Msg::MapExportFailed, "MSG_MAP_EXPORT_FAILED", "The map could not be exported: %1"},
    {Msg::MapImageCaption, "MSG_MAP_IMAGE_CAPTION", "%1 image: %2 of %3 bytes used"},
    {Msg::MapSpanTip, "MSG_MAP_SPAN_TIP", "Row %1 of the %2 table: bytes %3 to %4, registers %5 to %6, start bit %7"},
    {Msg::MapColumnTable, "MSG_MAP_COLUMN_TABLE", "Table"},
    {Msg::MapColumnRow, "MSG_MAP_COLUMN_ROW", "Row"},
    {Msg::MapColumnRegisters, "MSG_MAP_COLUMN_REGISTERS", "Registers"},
    {Msg::MapColumnBytes, "MSG_MAP_COLUMN_BYTES", "Bytes"},
    {Msg::MapColumnStartBit, "MSG_MAP_COLUMN_START_BIT", "Start bit"},
    {Msg::MapColumnSize, "MSG_MAP_COLUMN_SIZE", "Size"},
    {Msg::MapColumnAddress, "MSG_MAP_COLUMN_ADDRESS", "Device"},
    {Msg::MapColumnObjectType, "MSG_MAP_COLUMN_OBJECT_TYPE", "Object type"},
    {Msg::MapColumnInstance, "MSG_MAP_COLUMN_INSTANCE", "Instance"},
    {Msg::MapColumnObject, "MSG_MAP_COLUMN_OBJECT", "Object"},
    {Msg::MapColumnProperty, "MSG_MAP_COLUMN_PROPERTY", "Property"},
    {Msg::MapColumnDataType, "MSG_MAP_COLUMN_DATA_TYPE", "Data type"},
    {Msg::MapColumnMnemonic, "MSG_MAP_COLUMN_MNEMONIC", "Mnemonic"},
    {Msg::MapColumnFlags, "MSG_MAP_COLUMN_FLAGS", "Flags"},
    {Msg::MapDocumentTitle, "MSG_MAP_DOCUMENT_TITLE", "Modbus map of %1"},
    {Msg::MapDocumentBACnetType, "MSG_MAP_DOCUMENT_BACNET_TYPE", "BACnet type: %1"},
    {Msg::MapDocumentDate, "MSG_MAP_DOCUMENT_DATE", "Date: %1"},
    {Msg::MapDocumentPage, "MSG_MAP_DOCUMENT_PAGE", "Page %1 of %2"},
    {Msg::MapFindingsTitle, "MSG_MAP_FINDINGS_TITLE", "Findings"},
    {Msg::MapNoFindings, "MSG_MAP_NO_FINDINGS", "No overlaps or other findings."},
    {Msg::MapImageTitle, "MSG_MAP_IMAGE_TITLE", "%1 image"},
    {Msg::CheckUntranslated, "MSG_CHECK_UNTRANSLATED", "not translated: the program shows the English \"%1\""},
    {Msg::CheckNeverShown, "MSG_CHECK_NEVER_SHOWN", "this program never shows slot %1; the line can go"},
    {Msg::CheckNoEquals, "MSG_CHECK_NO_EQUALS", "no \"=\" on the line, so the program ignores it"},
    {Msg::CheckIndexNotANumber, "MSG_CHECK_INDEX_NOT_A_NUMBER",
     "no slot number between \"STR\" and the blank before \"=\", so the program ignores the line"},
    {Msg::CheckIndexOutOfRange, "MSG_CHECK_INDEX_OUT_OF_RANGE",
     "slot %1 is outside %2 to %3, so the program ignores the line"},
    {Msg::CheckIndexLostDigit, "MSG_CHECK_INDEX_LOST_DIGIT",
     "no blank before \"=\": the program drops the last digit of the number and sets slot %1; write \"%2 = "
     "...\""},
    {Msg::CheckUnknownMessageKey, "MSG_CHECK_UNKNOWN_MESSAGE_KEY",
     "no message of this program has this key, so the program ignores the line"},
    {Msg::CheckEmptyText, "MSG_CHECK_EMPTY_TEXT",
     "no text after \"=\" (a remark does not count), so the English text stays; write \"%1%1\" for an "
     "empty text"},
    {Msg::CheckWrongCase, "MSG_CHECK_WRONG_CASE",
     "the program reads only lines that begin with \"STR\" or \"MSG_\" in capitals, so it ignores this one"},
    {Msg::CheckOuterBlanks, "MSG_CHECK_OUTER_BLANKS",
     "the English \"%1\" begins or ends with a blank that a value is joined to, but the program trims the "
     "translation; quote it with pilcrows: %2"},
    {Msg::CheckSetTwice, "MSG_CHECK_SET_TWICE", "already set on line %1; this later line wins"},
    {Msg::CheckTextAfterPilcrow, "MSG_CHECK_TEXT_AFTER_PILCROW",
     "the text ends at its closing pilcrow, so the program drops \"%1\" after it"},
    {Msg::CheckComplete, "MSG_CHECK_COMPLETE", "%1: complete, nothing to report"},
    {Msg::CheckFindingsOne, "MSG_CHECK_FINDINGS_ONE", "%1: 1 thing to report"},
    {Msg::CheckFindingsMany, "MSG_CHECK_FINDINGS_MANY", "%1: %2 things to report"},
    {Msg::ProjectBeingChanged, "MSG_PROJECT_BEING_CHANGED", "%1 is being changed by another program"},
    {Msg::FileChangedOnDisk, "MSG_FILE_CHANGED_ON_DISK",
     "Another program changed this file after this window read it. Replace it with what the window shows, keep the "
     "file as it is now and close the window, or go back to the window?"},
    {Msg::ChangedFileReplace, "MSG_CHANGED_FILE_REPLACE", "Replace"},
    {Msg::ChangedFileKeep, "MSG_CHANGED_FILE_KEEP", "Keep the file"},
    {Msg::ChangedFileBack, "MSG_CHANGED_FILE_BACK", "Back to the window"},
    {Msg::BankFilesNotOneSet, "MSG_BANK_FILES_NOT_ONE_SET",
     "These bank files in %1 do not belong to the last compile: %2. Compile the configuration again, or untick the "
     "configuration box."},
    {Msg::OutOfMemory, "MSG_OUT_OF_MEMORY",
     "Not enough memory to go on: the work was stopped, and no file was left half-written."},
    {Msg::MapRegisterNote, "MSG_MAP_REGISTER_NOTE",
     "Registers are counted from 0 in each image (register = byte / 2)."},
    {Msg::NoConfiguration, "MSG_NO_CONFIGURATION", "no configuration in %1"},
    {Msg::SettingTooLong, "MSG_SETTING_TOO_LONG", "Error!! %1 must be at most %2 characters long"},
    {Msg::BankFilesNotFiles, "MSG_BANK_FILES_NOT_FILES",
     "These bank files in %1 are not files: %2. Move what stands at their names away and compile the configuration "
     "again, or untick the configuration box."},
    {Msg::CheckSameAsEnglishTitle, "MSG_CHECK_SAME_AS_ENGLISH_TITLE",
     "%1: texts the same as in English (not counted above: names and numbers may rightly stay so)"},
    {Msg::CheckSameAsEnglish, "MSG_CHECK_SAME_AS_ENGLISH", "same as the English \"%1\""},
    {Msg::PasteValueRefused, "MSG_PASTE_VALUE_REFUSED",
     "Nothing was pasted: row %1, column \"%2\" does not take \"%3\". %4"},
    {Msg::CellReadOnly, "MSG_CELL_READ_ONLY", "It cannot be changed."},
    {Msg::CellTakesItems, "MSG_CELL_TAKES_ITEMS", "It takes only an item of its list."},
    {Msg::CellTakesItemsOrNumber, "MSG_CELL_TAKES_ITEMS_OR_NUMBER", "It takes only an item of its list or a number."},
    {Msg::CellTakesYOrN, "MSG_CELL_TAKES_Y_OR_N", "It takes only Y (ticked) or N (not ticked)."},
    {Msg::CellTakesNoLineBreak, "MSG_CELL_TAKES_NO_LINE_BREAK", "It takes no tab and no line break."},
    {Msg::PasteRowsPastEnd, "MSG_PASTE_ROWS_PAST_END",
     "Nothing was pasted: the %1 rows from row %2 go past the last row of the table, %3."},
    {Msg::PasteColumnsPastEnd, "MSG_PASTE_COLUMNS_PAST_END",
     "Nothing was pasted: the %1 columns from column \"%2\" go past the last column of the table, \"%3\"."},
    {Msg::MapSpanClashesOne, "MSG_MAP_SPAN_CLASHES_ONE", "Clashes with row %1"},
    {Msg::MapSpanClashes, "MSG_MAP_SPAN_CLASHES", "Clashes with rows %1"},
    {Msg::MapExportFileName, "MSG_MAP_EXPORT_FILE_NAME", "%1 Modbus map"},
    {Msg::UpdateToolLeftRunning, "MSG_UPDATE_TOOL_LEFT_RUNNING",
     "The update tool %1 is still running after %2 seconds and is left running. Its result is not known yet: check "
     "the device when the tool has finished."},
    {Msg::UpdateToolSucceeded, "MSG_UPDATE_TOOL_SUCCEEDED", "The update tool has finished without an error."},
    {Msg::UpdateToolBusyNoCompile, "MSG_UPDATE_TOOL_BUSY_NO_COMPILE",
     "The update tool %1 started before is still running and reads the bank files. Nothing was compiled: wait until "
     "it has finished, then use Update Device again."},
    {Msg::TableEndAtRow, "MSG_TABLE_END_AT_ROW",
     "Row %1 of the %2 table has an empty \"%3\" cell, so the table ends before it: row %1 and the rows after it "
     "will not be saved. Save anyway?"},
    {Msg::TableEndAtRowOne, "MSG_TABLE_END_AT_ROW_ONE",
     "Row %1 of the %2 table has an empty \"%3\" cell, so the table ends before it and row %1 will not be saved. "
     "Save anyway?"},
    {Msg::EdeUnsavedChoices, "MSG_EDE_UNSAVED_CHOICES",
     "The choices for this import were changed. Do you want to close without importing?"},
    {Msg::EdeFileTooLarge, "MSG_EDE_FILE_TOO_LARGE",
     "Cannot list %1: it holds more than the %2 MB an EDE file may hold."},
}};

// Walks the table once and compares each id with its index. As the table has exactly kCount
// entries, success also means that each message occurs exactly once: a duplicate or a swapped pair
// puts some id at an index that is not its value. Entries left out at the end are caught too,
// because they are zero-initialised, and their id 0 differs from their index.
constexpr bool InMsgOrder() {
  for (std::size_t i = 0; i < kAddedTexts.size(); ++i) {
    // Msg is a scoped enum and does not convert to a number by itself, hence the cast. The
    // enumerators have no explicit values, so they count up from 0 just as the index does.
    if (static_cast<std::size_t>(kAddedTexts[i].id) != i) return false;
  }
  return true;
}
// Evaluated by the compiler, so a misplaced entry stops the build instead of showing the wrong
// message at run time. It covers the ids alone: a misspelt or repeated key, or a text under the
// wrong id, still compiles.
static_assert(InMsgOrder(), "the added texts must be listed in Msg order");

}  // namespace

// The span refers to the static table itself, so it stays valid for the whole run and nobody has
// to free it. The entry of a message is found by using its enum value as the index, with no search
// needed.
std::span<const AddedText> AddedTexts() { return kAddedTexts; }

// Searches the table from the start and compares whole keys, case included and with no trimming,
// so the caller has to pass the bare key. "MSG_ROW_COUNT_ONE" gives RowCountOne, while
// "msg_row_count_one" or a key with a blank after it gives nothing. A key that is the beginning of
// another, such as MSG_TABLE_END_DROPS and MSG_TABLE_END_DROPS_ONE, is not confused with it.
std::optional<Msg> AddedTextByKey(std::string_view key) {
  for (const AddedText& text : kAddedTexts) {
    // With a string_view on the left this compares characters, not pointers. It reads text.key up
    // to its terminating zero, so an entry must not have a null key.
    if (key == text.key) return text.id;
  }
  // An empty optional is needed to say "unknown", because the value 0 is a real message,
  // TableEndDrops.
  return std::nullopt;
}

// Copies the text from left to right and puts in a value wherever a marker has one. "%1 (%2
// bytes)" with the values "a.bin" and "48" becomes "a.bin (48 bytes)". Since the number picks the
// value, a translation may use the markers in another order, repeat one or leave one out. Inserted
// values are not scanned again, so a value that itself contains "%2" appears literally. The result
// is a string of its own, so text and values need to live only until the call returns.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  // Just a starting size: the string grows by itself when the values are longer than their
  // markers.
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length test has to come before the reads of text[i + 1], so that a "%" at the very end
    // is copied and nothing past the end is read. A marker has a single digit from 1 to 9: "%0" is
    // ordinary text, and "%10" is marker 1 followed by the character 0. Working byte by byte does
    // not harm UTF-8 texts, because the bytes of a multi-byte character never equal "%".
    const bool marker = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
    // Markers count from 1 and values from 0, so "%3" selects index 2. The 0 for ordinary
    // characters is a filler that the next test ignores, as it asks for marker first.
    const std::size_t number = marker ? std::size_t(text[i + 1] - '1') : 0;
    // Keeps the index inside the list: with one value, "%2" gives index 1, which is not below 1,
    // so the marker is left in the text. An empty list therefore returns the text unchanged.
    if (marker && number < values.size()) {
      // An initializer_list has no index operator, so the element is reached through its begin
      // pointer. An empty value simply removes the marker.
      filled += values.begin()[number];
      // Steps over the digit; the loop's own increment then moves past the marker. Without it the
      // digit would be copied after the value.
      ++i;
    } else {
      // Copies one character only, even for a marker without a value, whose digit follows in the
      // next round. That is also why "%%1" keeps its first "%" and still has "%1" replaced; there
      // is no way to escape a marker.
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace rudoridavu
