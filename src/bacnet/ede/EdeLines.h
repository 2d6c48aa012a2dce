#pragma once

#include <string_view>
#include <vector>

namespace rudoridavu {

// The lines of an EDE text as views into it, whether it holds a double quote
// anywhere (only then may a quoted field go on over a line break), and whether
// it is a Melcohit file as IsMelcohitEDE tells.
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

}  // namespace rudoridavu
