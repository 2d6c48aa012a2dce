/*
 * Compiles the enabled rows of an access file into fixed slots and flattens them into a contiguous
 * byte image. ReadAccessTables fills the slots and the count, which BuildTableBank then uses to
 * copy just the compiled rows.
 */
#include "compiler/TableBank.h"

#include <algorithm>

#include "bacnet/AccessRows.h"
#include "compiler/RowCompile.h"
#include "text/FlagText.h"

namespace rudoridavu {
namespace {

struct Section {
  const char* name;
  AccessRow (RowCompiler::*compile)(pugi::xml_node);
};

// Read rows come before write rows in the bank.
constexpr Section kSections[] = {
    {kReadSectionName, &RowCompiler::CompileReadRow},
    {kWriteSectionName, &RowCompiler::CompileWriteRow},
};

bool Disabled(pugi::xml_node element) {
  return IsNIgnoringBlanksAndCase(element.attribute(AttributeName(AccessAttribute::Enable)).value());
}

}  // namespace

void ResetTableRows(TableRows& rows) {
  rows.slots.fill(ResetAccessRow());
  rows.count = 0;
}

AccessTablesRead ReadAccessTables(const std::string& accessPath, std::int32_t bankType, TableRows& rows,
                                  BankParameters& standard, BankParameters& esp32) {
  AccessTablesRead read;
  pugi::xml_document doc;
  XmlRoot file = LoadXmlRoot(accessPath, doc);
  read.load = std::move(file.load);
  // Leaving before the first write to rows keeps the previous compile intact.
  if (read.load.state == FileState::Failed) return read;

  std::size_t count = 0;
  if (read.load.state == FileState::Loaded) {
    RowCompiler compiler({bankType});
    for (const Section& section : kSections) {
      for (pugi::xml_node element : ElementChild(file.root, section.name).children()) {
        // The limit spans both sections: 1000 read rows leave room for 24 write rows.
        if (count == kMaxTableRows) break;
        // Skipped elements take no slot, so compiled rows stay adjacent.
        if (element.type() != pugi::node_element || Disabled(element)) continue;
        rows.slots[count++] = (compiler.*section.compile)(element);
      }
    }
  }
  // Slots from count onwards are not cleared here; they keep what they held.
  rows.count = count;
  read.rowCount = count;
  SetTableRowCount(static_cast<std::uint32_t>(count), standard, esp32);
  return read;
}

std::size_t BuildTableBank(const TableRows& rows, std::span<std::uint8_t> out) {
  const std::size_t count = std::min(rows.count, kMaxTableRows);
  const std::size_t size = count * kAccessRowSize;
  // Checked before copying so that no partial image is written; 3 rows need 144 bytes.
  if (out.size() < size) return 0;
  auto next = out.begin();
  for (std::size_t i = 0; i < count; ++i) {
    next = std::copy(rows.slots[i].bytes.begin(), rows.slots[i].bytes.end(), next);
  }
  return size;
}

}  // namespace rudoridavu
