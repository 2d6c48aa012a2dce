#pragma once

#include <string_view>

#include "i18n/AddedTexts.h"

namespace rudoridavu {

// U+00B6: quotes a text's outer blanks ("¶Page ¶"); a text ends at the next one.
inline constexpr std::string_view kPilcrow = "\xC2\xB6";

// What the language reader makes of one line of a language file. The loader
// applies the lines that set something; the translators' check reports the rest.
enum class LineReading {
  NotAnEntry,         // begins with neither "STR" nor "MSG_": a remark, an empty line
  Slot,               // sets the slot `slot` to `text`
  Message,            // sets the added message `message` to `text`
  NoEquals,           // an entry without "="
  IndexNotANumber,    // what stands between "STR" and "=" is not a number
  IndexOutOfRange,    // the index read is outside the table
  UnknownMessageKey,  // "MSG_..." names no added message
  EmptyText,          // nothing after "=" but blanks or a remark: the line changes nothing
};

struct LanguageLine {
  LineReading reading = LineReading::NotAnEntry;
  std::string_view key;   // the entry's key as written: the trimmed part before "=", else the first word
  int slot = -1;          // the index as read (Slot, IndexOutOfRange)
  Msg message{};          // Message
  std::string_view text;  // the text the slot or message takes (Slot, Message)
  // The character just before "=" is the separator, never part of the index; when
  // it was a digit, the index the writer meant lost its last digit.
  bool indexLostDigit = false;
  bool opensWithPilcrow = false;   // the text began with "¶": its leading blanks stay
  bool closesWithPilcrow = false;  // the text ended at a "¶": its trailing blanks stay
  std::string_view afterPilcrow;   // what followed that closing "¶", dropped

  bool Sets() const { return reading == LineReading::Slot || reading == LineReading::Message; }
};

// Reads one line as the language loader does, for a table of slotCount slots.
// The views point into line.
LanguageLine ReadLanguageLine(std::string_view line, int slotCount);

}  // namespace rudoridavu
