/*
 * Carries out the export of a map: proposes a name in the project's directory, asks for the
 * target, and writes CSV or PDF there. The format is settled after the dialog closes, from the
 * name and the chosen filter together. Both writers report into the same success flag and error
 * text, so one message at the end serves either failure.
 */
#include "bacnet/map/UModbusMapExport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "bacnet/map/ModbusMapCsv.h"
#include "bacnet/map/ModbusMapTexts.h"
#include "bacnet/map/UModbusMapPdf.h"
#include "comm/CommunicationParameters.h"
#include "platform/AtomicFile.h"
#include "ui/Dialogs.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

// The values index kFormatSuffixes, so both must keep the same order.
enum class MapFormat { Csv, Pdf };

// The filters' order in MSG_MAP_EXPORT_FILTERS.
constexpr MapFormat kFilterFormats[] = {MapFormat::Csv, MapFormat::Pdf};
constexpr const char* kFormatSuffixes[] = {"csv", "pdf"};

const char* SuffixOf(MapFormat format) { return kFormatSuffixes[static_cast<int>(format)]; }

// The name's own suffix decides; a name without one takes the filter's and its suffix.
MapFormat FormatOf(QString& path, int selectedFilter) {
  // Lower case lets "MAP.PDF" match as well.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (MapFormat format : kFilterFormats) {
    if (suffix == QLatin1String(SuffixOf(format))) return format;
  }
  const MapFormat format = selectedFilter >= 0 && selectedFilter < int(std::size(kFilterFormats))
                               ? kFilterFormats[selectedFilter]
                               : MapFormat::Csv;
  // Changes the caller's path, so this must run before the path is used for writing. A name with
  // some other suffix, such as "map.txt", stays as it is and only its content follows the filter.
  if (suffix.isEmpty()) path += QLatin1Char('.') + QLatin1String(SuffixOf(format));
  return format;
}

std::string BACnetTypeName(int App_BACnet_Type) {
  // A type outside the table gives an empty name, not a failed export.
  if (App_BACnet_Type < 0 || std::size_t(App_BACnet_Type) >= kBACnetTypes.size()) return {};
  return kBACnetTypes[std::size_t(App_BACnet_Type)];
}

}  // namespace

void ExportModbusMap(QWidget* parent, const Workspace& workspace, const StringTable& texts, const ModbusMap& map,
                     int App_BACnet_Type) {
  const QString start =
      QDir(ui::Q(workspace.ActiveProjectDir))
          .filePath(ui::Q(MapExportFileName(workspace.ActiveProjectName, texts)) + QStringLiteral(".csv"));
  int selectedFilter = 0;
  QString path = ui::ChooseSaveFile(parent, ui::Q(texts[Msg::MapExportButton]), start,
                                    ui::Q(texts[Msg::MapExportFilters]), &selectedFilter);
  // No path means no file was chosen, so the export ends without a message.
  if (path.isEmpty()) return;
  std::string error;
  bool written = false;
  if (FormatOf(path, selectedFilter) == MapFormat::Pdf) {
    const MapDocumentHeading heading{workspace.ActiveProjectName, BACnetTypeName(App_BACnet_Type),
                                     ui::S(QDate::currentDate().toString(Qt::ISODate))};
    const Outcome outcome = WriteModbusMapPdf(ui::S(path), map, heading, texts);
    written = outcome.ok;
    error = outcome.reason;
  } else {
    written = ReplaceFileAtomically(ui::S(path), ModbusMapCsv(map, UserListSeparator()), error);
  }
  if (!written) ui::ShowError(parent, ui::Q(texts.Fill(Msg::MapExportFailed, {error})));
}

}  // namespace rudoridavu
