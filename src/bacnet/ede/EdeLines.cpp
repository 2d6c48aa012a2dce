#include "bacnet/ede/EdeLines.h"

#include <algorithm>

#include "bacnet/ede/EdeHeader.h"

namespace rudoridavu {

EdeLines CutEdeLines(std::string_view text) {
  EdeLines cut;
  // The next line feed is looked for again only once a line has passed it: a
  // text whose lines end in a lone CR is still read once.
  std::size_t feed = 0;
  for (std::size_t start = 0; start < text.size();) {
    if (feed <= start) feed = std::min(text.find('\n', start), text.size());
    const std::size_t end = std::min(text.substr(0, feed).find('\r', start), feed);
    cut.lines.push_back(text.substr(start, end - start));
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  cut.quoted = text.find('"') != std::string_view::npos;
  cut.melcohit = IsMelcohitEDE(text);
  return cut;
}

}  // namespace rudoridavu
