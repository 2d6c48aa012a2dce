#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "text/WantedBytes.h"

namespace rudoridavu {

// The lines of an EDE text as views into it, whether it holds a double quote
// anywhere (a text without one, the usual export, has its lines cut the fast
// way), and whether it is a Melcohit file as IsMelcohitEDE tells.
struct EdeLines {
  std::vector<std::string_view> lines;
  bool quoted = false;
  bool melcohit = false;
};

// The lines of the decoded text, as SplitLines cuts them (CR LF, LF or a lone
// CR; no empty line after a final break), but as views into the text: a large
// file is not copied line by line. The quotes and the Melcohit mark are looked
// for in the same pass.
EdeLines CutEdeLines(std::string_view text);

// Where the separators of the lines of a text without quotes stand, found 64
// bytes at a time, up to as many as the columns read need.
class EdePlainLineCuts {
 public:
  EdePlainLineCuts(std::string_view text, char separator, std::size_t needed);

  // The positions in line, which views the text, of its first separators.
  std::span<const std::size_t> Of(std::string_view line);

 private:
  std::string_view text_;
  WantedBytes<1> separator_;
  std::vector<std::size_t> cuts_;
};

}  // namespace rudoridavu
