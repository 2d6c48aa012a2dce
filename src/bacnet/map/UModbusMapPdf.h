#pragma once

#include <QByteArray>
#include <string>

#include "bacnet/map/ModbusMap.h"
#include "i18n/StringTable.h"
#include "platform/Outcome.h"

namespace rudoridavu {

// What the title block of the printed map names.
struct MapDocumentHeading {
  std::string configuration;
  std::string bacnetType;
  std::string date;
};

// The printable map on A4: the title block, which says how registers are
// counted; for each image a table of its rows in register order (its header
// repeated on every page) and its picture; then the findings. Every page is numbered "Page n of m".
QByteArray ModbusMapPdf(const ModbusMap& map, const MapDocumentHeading& heading, const StringTable& texts);

// Writes the document whole or leaves the path as it was.
Outcome WriteModbusMapPdf(const std::string& path, const ModbusMap& map, const MapDocumentHeading& heading,
                          const StringTable& texts);

}  // namespace rudoridavu
