// ParGen.xml as "Set Communication" and `validate` take it: read, checked,
// and written again.
#include "FuzzInput.h"
#include "comm/CommValidation.h"
#include "comm/ParGenFile.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(fuzz::BytesOf(data, size));
  const ParGenRead read = ReadParGenBytes(bytes, "ParGen.xml");
  fuzz::Require(read.load.state != FileState::Missing, "bytes are never a missing file");
  fuzz::Require(read.load.state == FileState::Loaded || !read.load.error.empty(), "a failed read says why");
  Controllo_Dati(read.parameters, fuzz::DefaultTexts());
  ParGenText(read.parameters);
  return 0;
}
