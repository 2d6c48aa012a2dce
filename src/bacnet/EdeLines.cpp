#include "bacnet/EdeLines.h"

#include <bit>
#include <cstdint>

#include "bacnet/EdeHeader.h"
#include "platform/TwoAtOnce.h"

namespace rudoridavu {

namespace {

EdeLines CutLinesOf(std::string_view text) {
  constexpr char kQuote = '"';
  static constexpr WantedBytes<3> kBreaksAndQuotes("\r\n\"");
  EdeLines cut;
  cut.lines.reserve(text.size() / 64);
  std::size_t start = 0;
  for (std::size_t block = 0; block < text.size(); block += 64) {
    for (std::uint64_t found = kBreaksAndQuotes.In(text, block); found != 0; found &= found - 1) {
      const std::size_t end = block + static_cast<std::size_t>(std::countr_zero(found));
      if (text[end] == kQuote) {
        cut.quoted = true;
        continue;
      }
      if (end < start) continue;  // the LF of a CR LF
      cut.lines.push_back(text.substr(start, end - start));
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    if (cut.melcohit) continue;
    for (std::uint64_t found = MelcohitCandidates(text, block); found != 0; found &= found - 1) {
      if (IsMelcohitMarkAt(text, block + static_cast<std::size_t>(std::countr_zero(found)))) cut.melcohit = true;
    }
  }
  if (start < text.size()) cut.lines.push_back(text.substr(start));
  return cut;
}

// Below this size a second thread costs more than it saves.
constexpr std::size_t kBytesWorthSharing = std::size_t{1} << 20;

}  // namespace

EdeLines CutEdeLines(std::string_view text) {
  // A large text is cut in two parts at once, the later one from just after
  // a line feed near the middle: no line, nor a CR LF, is cut in two.
  const std::size_t feed =
      text.size() >= kBytesWorthSharing ? text.find('\n', text.size() / 2) : std::string_view::npos;
  if (feed == std::string_view::npos) return CutLinesOf(text);
  EdeLines cut;
  EdeLines later;
  RunTwoAtOnce([&] { cut = CutLinesOf(text.substr(0, feed + 1)); }, [&] { later = CutLinesOf(text.substr(feed + 1)); });
  cut.lines.insert(cut.lines.end(), later.lines.begin(), later.lines.end());
  cut.quoted = cut.quoted || later.quoted;
  cut.melcohit = cut.melcohit || later.melcohit;
  return cut;
}

EdePlainLineCuts::EdePlainLineCuts(std::string_view text, char separator, std::size_t needed)
    : text_(text), separator_(std::string_view(&separator, 1)), cuts_(needed) {}

std::span<const std::size_t> EdePlainLineCuts::Of(std::string_view line) {
  const auto begin = static_cast<std::size_t>(line.data() - text_.data());
  const std::size_t end = begin + line.size();
  std::size_t count = 0;
  for (std::size_t block = begin; block < end; block += 64) {
    for (std::uint64_t found = separator_.In(text_, block); found != 0; found &= found - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(found));
      if (at >= end || count == cuts_.size()) return std::span<const std::size_t>(cuts_).first(count);
      cuts_[count++] = at - begin;
    }
  }
  return std::span<const std::size_t>(cuts_).first(count);
}

}  // namespace rudoridavu
