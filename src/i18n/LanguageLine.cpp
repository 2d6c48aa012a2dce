#include "i18n/LanguageLine.h"

#include <optional>

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kEntryMark = "STR";
constexpr std::string_view kMessageMark = "MSG_";
constexpr std::string_view kRemarkMark = "/#/";

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The last character of text, a whole UTF-8 sequence.
std::size_t LastCharacterAt(std::string_view text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view FirstWord(std::string_view entry) {
  std::size_t end = 0;
  while (end < entry.size() && static_cast<unsigned char>(entry[end]) > ' ') ++end;
  return entry.substr(0, end);
}

// The text after the first "=": trimmed, cut at a remark, its outer blanks
// quoted by pilcrows. EmptyText when nothing is left but a remark.
void ReadEntryText(LanguageLine& read, std::string_view entry, std::size_t equalsAt) {
  std::string_view text = TrimBlanks(entry.substr(equalsAt + 1));
  if (std::size_t remark = text.find(kRemarkMark); remark != std::string_view::npos) {
    text = TrimBlanks(text.substr(0, remark));
  }
  // An entry left with nothing but a remark keeps the slot's text, as an empty entry does.
  if (text.empty()) {
    read.reading = LineReading::EmptyText;
    return;
  }
  read.opensWithPilcrow = StartsWith(text, kPilcrow);
  if (read.opensWithPilcrow) text.remove_prefix(kPilcrow.size());
  if (std::size_t quote = text.find(kPilcrow); quote != std::string_view::npos) {
    read.closesWithPilcrow = true;
    read.afterPilcrow = text.substr(quote + kPilcrow.size());
    text = text.substr(0, quote);
  }
  read.text = text;
}

// The position of the entry's first "=", with the key before it; none for an
// entry without one, which the reader ignores, named by its first word.
std::optional<std::size_t> KeyBeforeEquals(std::string_view entry, LanguageLine& read) {
  const std::size_t equalsAt = entry.find('=');
  if (equalsAt == std::string_view::npos) {
    read.key = FirstWord(entry);
    read.reading = LineReading::NoEquals;
    return std::nullopt;
  }
  read.key = TrimBlanks(entry.substr(0, equalsAt));
  return equalsAt;
}

// "STR<index> =<text>": the index stands between "STR" and the first "=",
// less the one separator character just before the "=".
LanguageLine ReadSlotEntry(std::string_view entry, int slotCount) {
  LanguageLine read;
  const std::optional<std::size_t> equalsAt = KeyBeforeEquals(entry, read);
  if (!equalsAt) return read;
  std::string_view between = entry.substr(kEntryMark.size(), *equalsAt - kEntryMark.size());
  if (!between.empty()) {
    std::size_t separatorAt = LastCharacterAt(between);
    read.indexLostDigit = IsDigit(between[separatorAt]);
    between = between.substr(0, separatorAt);
  }
  const std::optional<std::int32_t> index = ReadInteger(TrimBlanks(between));
  if (!index) {
    read.reading = LineReading::IndexNotANumber;
    return read;
  }
  read.slot = *index;
  if (read.slot < 0 || read.slot >= slotCount) {
    read.reading = LineReading::IndexOutOfRange;
    return read;
  }
  read.reading = LineReading::Slot;
  ReadEntryText(read, entry, *equalsAt);
  return read;
}

// "MSG_KEY = text": an added message named by its key, with the same text rules as a slot's entry.
LanguageLine ReadMessageEntry(std::string_view entry) {
  LanguageLine read;
  const std::optional<std::size_t> equalsAt = KeyBeforeEquals(entry, read);
  if (!equalsAt) return read;
  const std::optional<Msg> message = AddedTextByKey(read.key);
  if (!message) {
    read.reading = LineReading::UnknownMessageKey;
    return read;
  }
  read.message = *message;
  read.reading = LineReading::Message;
  ReadEntryText(read, entry, *equalsAt);
  return read;
}

}  // namespace

LanguageLine ReadLanguageLine(std::string_view line, int slotCount) {
  std::string_view entry = TrimBlanks(line);
  if (StartsWith(entry, kMessageMark)) return ReadMessageEntry(entry);
  if (StartsWith(entry, kEntryMark)) return ReadSlotEntry(entry, slotCount);
  LanguageLine read;
  read.key = FirstWord(entry);
  return read;
}

}  // namespace rudoridavu
