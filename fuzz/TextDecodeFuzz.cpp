// The decoding every text file goes through (language and EDE files): the
// result is always UTF-8, and the lines never hold a line break.
#include "FuzzInput.h"
#include "platform/TextFile.h"

using namespace rudoridavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::BytesOf(data, size);
  const DecodedText text = DecodeText(bytes);
  fuzz::Require(IsValidUtf8(text.utf8), "decoded text is UTF-8");

  std::size_t kept = 0;
  for (const std::string& line : SplitLines(text.utf8)) {
    fuzz::Require(line.find_first_of("\r\n") == std::string::npos, "a line holds no line break");
    kept += line.size();
  }
  fuzz::Require(kept <= text.utf8.size(), "the lines hold no more than the text");
  return 0;
}
