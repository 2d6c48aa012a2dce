// The EDE file as "Import EDE" and `ede import` take it: read, previewed, placed
// into empty tables and checked.
#include "FuzzInput.h"
#include "bacnet/AccessValidation.h"
#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdePlacement.h"
#include "bacnet/ede/EdePreview.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const EdeFileRead read = ReadEdeBytes(fuzz::BytesOf(data, size), "fuzz.csv");
  fuzz::Require(read.load.state == FileState::Loaded, "a small file always loads");
  fuzz::Require(read.titleLineFound || read.List_EDE_Var.empty(), "no objects without a title line");

  Show_Data_in_Grid(read.List_EDE_Var);
  EdeReadNotice(fuzz::DefaultTexts(), read.shortMelcohitLines);

  // The BACnet type and the integrity box vary with the input so that every
  // layout of the placement is reached.
  AccessTables tables;
  tables.App_BACnet_Type = static_cast<int>(size % 3);
  const bool integrity = size % 2 == 1;
  const EdePlacementResult placed = PlaceEdeObjects(tables, read.List_EDE_Var, {read.Melcohit, "5", integrity});
  EdeImportRefusal(fuzz::DefaultTexts(), placed);
  Controllo_dati(tables, fuzz::DefaultTexts());
  return 0;
}
