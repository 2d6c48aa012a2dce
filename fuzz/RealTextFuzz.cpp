// The factor reader: a failure gives 1.0, and a number read is a finite
// 32-bit real.
#include <cmath>

#include "FuzzInput.h"
#include "text/RealText.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::BytesOf(data, size);
  float value = 0;
  const bool read = ParseRealText(text, value);
  if (!read) fuzz::Require(value == 1.0f, "text that is no number reads as 1.0");
  if (read) fuzz::Require(std::isfinite(value), "a number is finite");
  return 0;
}
