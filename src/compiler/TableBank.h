#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "compiler/AccessRow.h"
#include "compiler/BankParameters.h"
#include "platform/Xml.h"

namespace rudoridavu {

inline constexpr std::size_t kMaxTableRows = 1024;
inline constexpr std::size_t kMaxTableBankSize = kMaxTableRows * kAccessRowSize;

// The rows of one compile: read rows first, then write rows, in file order.
struct TableRows {
  std::array<AccessRow, kMaxTableRows> slots;
  std::size_t count = 0;
};

// Every slot to the reset row, no rows compiled.
void ResetTableRows(TableRows& rows);

struct AccessTablesRead {
  std::size_t rowCount = 0;
  FileLoad load;
};

// Compiles every row element of BACnet_Read, then of BACnet_Write, whose
// Enable (trimmed, upper-cased) is not "N", up to 1024 rows, and stores the
// count in both bank 1 records. A missing file or section gives no rows. A
// file that cannot be read or parsed is reported as Failed and leaves rows
// and records as they were.
AccessTablesRead ReadAccessTables(const std::string& accessPath, std::int32_t bankType, TableRows& rows,
                                  BankParameters& standard, BankParameters& esp32);

// Writes the compiled rows one after another at the start of out. Returns
// 48 bytes per row, or 0 with out untouched when out is too short.
std::size_t BuildTableBank(const TableRows& rows, std::span<std::uint8_t> out);

}  // namespace rudoridavu
