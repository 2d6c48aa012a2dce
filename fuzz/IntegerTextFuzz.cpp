// The integer readers: the 32-bit reader takes exactly the 64-bit reader's
// numbers that fit 32 bits, with the same value.
#include <limits>

#include "FuzzInput.h"
#include "text/IntegerText.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::BytesOf(data, size);
  const std::optional<std::int32_t> narrow = ReadInteger(text);
  const std::optional<std::int64_t> wide = ReadInteger64(text);
  const bool fits =
      wide && *wide >= std::numeric_limits<std::int32_t>::min() && *wide <= std::numeric_limits<std::int32_t>::max();
  fuzz::Require(narrow.has_value() == fits, "a 32-bit number is a 64-bit number that fits");
  if (narrow) fuzz::Require(*narrow == *wide, "both readers give the same value");
  if (wide) {
    fuzz::Require(text.find_first_not_of("+-0123456789") == std::string_view::npos, "only a sign and digits");
    fuzz::Require(text.find_first_of("+-", 1) == std::string_view::npos, "a sign only in front");
  }
  return 0;
}
