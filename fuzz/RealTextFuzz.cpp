// The factor reader: either separator reads the same, a failure gives 1.0,
// and a number read is a finite 32-bit real.
#include <cmath>

#include "FuzzInput.h"
#include "text/RealText.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::BytesOf(data, size);
  float withComma = 0;
  float withPoint = 0;
  const bool readWithComma = ParseRealText(text, ',', withComma);
  const bool readWithPoint = ParseRealText(text, '.', withPoint);
  fuzz::Require(readWithComma == readWithPoint, "the user's separator does not change what is a number");
  if (!readWithComma) fuzz::Require(withComma == 1.0f && withPoint == 1.0f, "text that is no number reads as 1.0");
  if (readWithComma) fuzz::Require(std::isfinite(withComma) && withComma == withPoint, "a number is finite");
  return 0;
}
