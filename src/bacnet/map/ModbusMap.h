#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessRows.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// Where one row of a table keeps its value in the table's data image. A row
// the map cannot place has no bytes nor registers: only its texts hold.
struct MapEntry {
  AccessTable table = AccessTable::Read;
  int row = 0;  // from 1, as the grid numbers it
  std::int64_t position = 0;
  std::int64_t numByte = 0;
  std::int64_t startBit = 0;
  std::int64_t firstRegister = 0;  // 16-bit registers from 0
  std::int64_t lastRegister = 0;
  std::string address;
  std::string objectType;
  std::string instance;
  std::string property;
  std::string dataType;  // empty for a read row
  std::string mnemonic;
  std::string flags;  // the names of the ticked swap and conversion boxes, blank between
  bool placed = true;

  std::int64_t EndByte() const { return position + numByte; }  // one past the last byte
};

enum class FindingKind { Overlap, PastEnd, Unplaceable, OddStart, SizeMismatch };

// The name the command line gives the kind: "overlap", "past_end" ...
const char* FindingKindName(FindingKind kind);

// A place the converter cannot keep a value as the rows ask; a warning, never a fault.
struct MapFinding {
  FindingKind kind = FindingKind::Overlap;
  AccessTable table = AccessTable::Read;
  std::vector<int> rows;  // from 1
  std::string message;
};

// Both images, each in byte order, with what is wrong with them.
struct ModbusMap {
  std::vector<MapEntry> read;
  std::vector<MapEntry> write;
  std::vector<MapFinding> findings;
  // The rows whose Position or NumByte no image can take, read table first, each in row order.
  std::vector<MapEntry> unplaced;
};

// The rows of the table whose values clash with the row's (share its bytes, or
// its bit of a byte), in row order.
std::vector<int> ClashingRows(std::span<const MapFinding> findings, AccessTable table, int row);

// The map of the rows the converter uses: enabled rows before the table end.
ModbusMap BuildModbusMap(const AccessTables& tables, const StringTable& texts);

}  // namespace rudoridavu
