#include "i18n/LanguageCheck.h"

#include "i18n/DefaultTexts.h"
#include "i18n/LanguageLine.h"
#include "platform/TextFile.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kEntryMark = "STR";
constexpr std::string_view kMessageMark = "MSG_";

// The English text of every slot this program shows; null for the others.
std::vector<const char*> ShownSlots() {
  std::vector<const char*> english(StringTable::kSlotCount, nullptr);
  for (const DefaultText& entry : ProductTexts()) english[SlotIndex(entry.index)] = entry.text;
  return english;
}

std::string SlotKey(int slot) { return std::string(kEntryMark) + std::to_string(slot); }

bool IsBlankByte(char c) { return IsBlank(std::string_view(&c, 1)); }

std::string_view LeadingBlanks(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsBlankByte(text[end])) ++end;
  return text.substr(0, end);
}

std::string_view TrailingBlanks(std::string_view text) {
  std::size_t begin = text.size();
  while (begin > 0 && IsBlankByte(text[begin - 1])) --begin;
  return text.substr(begin);
}

// "str12 = ..." or "Msg_Key = ...": an entry written in the wrong case, which
// the loader passes over like a remark.
bool LooksLikeEntryInWrongCase(std::string_view line) {
  const std::string start = AsciiUpper(TrimBlanks(line).substr(0, kMessageMark.size()));
  if (start.starts_with(kMessageMark)) return true;
  // "Strings of the main window" is a remark, "str12 = ..." an entry.
  if (!start.starts_with(kEntryMark) || start.size() == kEntryMark.size()) return false;
  const char next = start[kEntryMark.size()];
  return (next >= '0' && next <= '9') || next == '=' || IsBlankByte(next);
}

class Checker {
 public:
  std::vector<LanguageFinding> Run(std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(DecodeText(bytes).utf8);
    for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(static_cast<int>(i) + 1, lines[i]);
    AddUntranslated();
    return std::move(findings_);
  }

 private:
  void CheckLine(int line, std::string_view text) {
    const LanguageLine read = ReadLanguageLine(text, StringTable::kSlotCount);
    LanguageFinding finding;
    finding.line = line;
    finding.key = read.key;
    finding.slot = read.slot;
    switch (read.reading) {
      case LineReading::NotAnEntry:
        if (LooksLikeEntryInWrongCase(text)) Add(finding, LanguageFindingKind::WrongCase);
        return;
      case LineReading::NoEquals:
        return Add(finding, LanguageFindingKind::NoEquals);
      case LineReading::IndexNotANumber:
        return Add(finding, LanguageFindingKind::IndexNotANumber);
      case LineReading::IndexOutOfRange:
        return Add(finding, LanguageFindingKind::IndexOutOfRange);
      case LineReading::UnknownMessageKey:
        return Add(finding, LanguageFindingKind::UnknownMessageKey);
      case LineReading::EmptyText:
        return Add(finding, LanguageFindingKind::EmptyText);
      case LineReading::Slot:
        return CheckSlot(finding, read);
      case LineReading::Message:
        return CheckMessage(finding, read);
    }
  }

  void CheckDropped(LanguageFinding finding, const LanguageLine& read) {
    if (IsBlank(read.afterPilcrow)) return;
    finding.dropped = TrimBlanks(read.afterPilcrow);
    Add(finding, LanguageFindingKind::TextAfterPilcrow);
  }

  void CheckSlot(LanguageFinding finding, const LanguageLine& read) {
    finding.key = SlotKey(read.slot);
    if (read.indexLostDigit) {
      // Named as written, so that the translator finds the line.
      LanguageFinding lost = finding;
      lost.key = std::string(read.key);
      Add(lost, LanguageFindingKind::IndexLostDigit);
    }
    CheckRepeat(finding, slotSetOn_[SlotIndex(read.slot)]);
    CheckDropped(finding, read);
    const char* english = shown_[SlotIndex(read.slot)];
    if (english == nullptr) return Add(finding, LanguageFindingKind::NeverShown);
    CheckOuterBlanks(finding, english, read);
  }

  void CheckMessage(LanguageFinding finding, const LanguageLine& read) {
    CheckRepeat(finding, messageSetOn_[static_cast<std::size_t>(read.message)]);
    CheckDropped(finding, read);
    CheckOuterBlanks(finding, AddedTexts()[static_cast<std::size_t>(read.message)].english, read);
  }

  void CheckRepeat(const LanguageFinding& finding, int& setOn) {
    if (setOn != 0) {
      LanguageFinding repeat = finding;
      repeat.earlierLine = setOn;
      Add(repeat, LanguageFindingKind::SetTwice);
    }
    setOn = finding.line;
  }

  // The loader trims every text; only pilcrows keep the blanks that join a
  // text to the value the program puts beside it.
  void CheckOuterBlanks(LanguageFinding finding, std::string_view english, const LanguageLine& read) {
    const bool leadingLost = !LeadingBlanks(english).empty() && !read.opensWithPilcrow;
    const bool trailingLost = !TrailingBlanks(english).empty() && !read.closesWithPilcrow;
    if (!leadingLost && !trailingLost) return;
    finding.english = english;
    finding.quoted.append(kPilcrow)
        .append(LeadingBlanks(english))
        .append(TrimBlanks(read.text))
        .append(TrailingBlanks(english))
        .append(kPilcrow);
    Add(finding, LanguageFindingKind::OuterBlanks);
  }

  void AddUntranslated() {
    for (int slot = 0; slot < StringTable::kSlotCount; ++slot) {
      if (shown_[SlotIndex(slot)] != nullptr && slotSetOn_[SlotIndex(slot)] == 0) {
        AddUntranslated(SlotKey(slot), shown_[SlotIndex(slot)], slot);
      }
    }
    for (const AddedText& message : AddedTexts()) {
      if (messageSetOn_[static_cast<std::size_t>(message.id)] == 0) {
        AddUntranslated(message.key, message.english, -1);
      }
    }
  }

  void AddUntranslated(std::string key, std::string english, int slot) {
    LanguageFinding finding;
    finding.slot = slot;
    finding.key = std::move(key);
    finding.english = std::move(english);
    Add(std::move(finding), LanguageFindingKind::Untranslated);
  }

  void Add(LanguageFinding finding, LanguageFindingKind kind) {
    finding.kind = kind;
    findings_.push_back(std::move(finding));
  }

  const std::vector<const char*> shown_ = ShownSlots();
  std::vector<int> slotSetOn_ = std::vector<int>(StringTable::kSlotCount, 0);
  std::vector<int> messageSetOn_ = std::vector<int>(kAddedTextCount, 0);
  std::vector<LanguageFinding> findings_;
};

std::string Describe(const LanguageFinding& finding, const StringTable& texts) {
  switch (finding.kind) {
    case LanguageFindingKind::Untranslated:
      return texts.Fill(Msg::CheckUntranslated, {finding.english});
    case LanguageFindingKind::NeverShown:
      return texts.Fill(Msg::CheckNeverShown, {std::to_string(finding.slot)});
    case LanguageFindingKind::NoEquals:
      return texts[Msg::CheckNoEquals];
    case LanguageFindingKind::IndexNotANumber:
      return texts[Msg::CheckIndexNotANumber];
    case LanguageFindingKind::IndexOutOfRange:
      return texts.Fill(Msg::CheckIndexOutOfRange,
                        {std::to_string(finding.slot), "0", std::to_string(StringTable::kSlotCount - 1)});
    case LanguageFindingKind::IndexLostDigit:
      return texts.Fill(Msg::CheckIndexLostDigit, {std::to_string(finding.slot), finding.key});
    case LanguageFindingKind::UnknownMessageKey:
      return texts[Msg::CheckUnknownMessageKey];
    case LanguageFindingKind::EmptyText:
      return texts.Fill(Msg::CheckEmptyText, {kPilcrow});
    case LanguageFindingKind::WrongCase:
      return texts[Msg::CheckWrongCase];
    case LanguageFindingKind::OuterBlanks:
      return texts.Fill(Msg::CheckOuterBlanks, {finding.english, finding.quoted});
    case LanguageFindingKind::SetTwice:
      return texts.Fill(Msg::CheckSetTwice, {std::to_string(finding.earlierLine)});
    case LanguageFindingKind::TextAfterPilcrow:
      return texts.Fill(Msg::CheckTextAfterPilcrow, {finding.dropped});
    case LanguageFindingKind::SameAsEnglish:
      return texts.Fill(Msg::CheckSameAsEnglish, {finding.english});
  }
  return {};
}

// "NAME:LINE: KEY: what" ("NAME: KEY: what" for a text no line sets).
std::string ReportLine(std::string_view fileName, const LanguageFinding& finding, const StringTable& texts) {
  std::string line(fileName);
  if (finding.line > 0) line.append(":").append(std::to_string(finding.line));
  line.append(": ").append(finding.key).append(": ").append(Describe(finding, texts));
  return line;
}

}  // namespace

std::vector<LanguageFinding> CheckLanguageBytes(std::string_view bytes) { return Checker().Run(bytes); }

std::vector<LanguageFinding> TextsSameAsEnglish(std::string_view bytes) {
  const std::vector<const char*> shown = ShownSlots();
  // The line that sets each slot, then each message, last; as the loader, the later line wins.
  std::vector<LanguageFinding> settings(StringTable::kSlotCount + kAddedTextCount);
  const std::vector<std::string> lines = SplitLines(DecodeText(bytes).utf8);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LanguageLine read = ReadLanguageLine(lines[i], StringTable::kSlotCount);
    if (!read.Sets()) continue;
    const bool slot = read.reading == LineReading::Slot;
    const std::size_t message = static_cast<std::size_t>(read.message);
    const char* english = slot ? shown[SlotIndex(read.slot)] : AddedTexts()[message].english;
    if (english == nullptr) continue;
    LanguageFinding& finding = settings[slot ? static_cast<std::size_t>(read.slot) : StringTable::kSlotCount + message];
    finding = LanguageFinding{};
    if (TrimBlanks(read.text) != TrimBlanks(english)) continue;
    finding.line = static_cast<int>(i) + 1;
    finding.kind = LanguageFindingKind::SameAsEnglish;
    finding.key = slot ? SlotKey(read.slot) : std::string(AddedTexts()[message].key);
    finding.slot = slot ? read.slot : -1;
    finding.english = english;
  }
  std::vector<LanguageFinding> same;
  for (LanguageFinding& finding : settings) {
    if (finding.line > 0) same.push_back(std::move(finding));
  }
  return same;
}

std::vector<std::string> LanguageCheckReport(std::string_view fileName, const std::vector<LanguageFinding>& findings,
                                             const StringTable& texts) {
  std::vector<std::string> report;
  for (const LanguageFinding& finding : findings) report.push_back(ReportLine(fileName, finding, texts));
  const std::string name(fileName);
  if (findings.empty()) {
    report.push_back(texts.Fill(Msg::CheckComplete, {name}));
  } else if (findings.size() == 1) {
    report.push_back(texts.Fill(Msg::CheckFindingsOne, {name}));
  } else {
    report.push_back(texts.Fill(Msg::CheckFindingsMany, {name, std::to_string(findings.size())}));
  }
  return report;
}

std::vector<std::string> SameAsEnglishReport(std::string_view fileName, const std::vector<LanguageFinding>& same,
                                             const StringTable& texts) {
  std::vector<std::string> report;
  if (same.empty()) return report;
  report.push_back(texts.Fill(Msg::CheckSameAsEnglishTitle, {fileName}));
  for (const LanguageFinding& finding : same) report.push_back(ReportLine(fileName, finding, texts));
  return report;
}

}  // namespace rudoridavu
