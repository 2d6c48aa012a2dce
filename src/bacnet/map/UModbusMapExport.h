#pragma once

#include "bacnet/map/ModbusMap.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

class QWidget;

namespace rudoridavu {

// "Export map...": asks where, then writes the map as CSV (separated as the
// spreadsheets of the user's number format expect) or, for a name
// ending in .pdf or the PDF filter, as the printable document. A file that
// cannot be written is reported and nothing is left at its name.
void ExportModbusMap(QWidget* parent, const Workspace& workspace, const StringTable& texts, const ModbusMap& map,
                     int App_BACnet_Type);

}  // namespace rudoridavu
