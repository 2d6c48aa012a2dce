#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessRows.h"
#include "bacnet/ede/EdeObject.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// What the EDE import window hands over besides its objects.
struct EdeImportSettings {
  bool Melcohit = false;            // rows take address, positions, triggers and times from each object
  std::string deviceAddress;        // the key of every new row of a file that is not Melcohit, as typed
  bool registersIntegrity = false;  // "Modbus Registers Integrity": every value starts on an even byte
};

struct EdeShortfall {
  AccessTable table;
  std::size_t needed;
  std::size_t free;
};

struct EdePlacementResult {
  std::size_t readAdded = 0;
  std::size_t writeAdded = 0;
  // The next free byte positions of the data image after the import, as the
  // running positions left them (they advance for Melcohit objects too).
  std::int64_t nextReadPosition = 0;
  std::int64_t nextWritePosition = 0;
  // The tables that have fewer free rows than the chosen objects need there;
  // the tables are then untouched and nothing is added.
  std::vector<EdeShortfall> shortfalls;
  // The chosen objects with no device address, neither their own nor the
  // typed one; the tables are then untouched and nothing is added.
  std::size_t withoutAddress = 0;

  bool Placed() const { return shortfalls.empty() && withoutAddress == 0; }
};

// What the user is shown when an import does not fit: "The EDE import needs 40
// rows in the read table, but only 12 rows are free there; nothing was imported.",
// with a second clause when both tables fall short; or that objects have no
// device address. Empty when it was placed.
std::string EdeImportRefusal(const StringTable& texts, const EdePlacementResult& result);

// Turns every object with import set into a read row (read set) and a write
// row (write set), in list order, from each table's next free row on,
// replacing what those rows held. A Melcohit object takes its own address, or
// the typed one when it has none. Refuses the whole import, tables untouched,
// when a table has fewer free rows than it needs or an object has no address.
EdePlacementResult PlaceEdeObjects(AccessTables& tables, std::span<const TBACnet_Var> objects,
                                   const EdeImportSettings& settings);

}  // namespace rudoridavu
