#include "bacnet/EdeFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "bacnet/EdeColumns.h"
#include "bacnet/EdeDataRun.h"
#include "bacnet/EdeFields.h"
#include "bacnet/EdeHeader.h"
#include "bacnet/EdeLines.h"
#include "bacnet/EdeMelcohit.h"
#include "bacnet/EdeObjectRules.h"
#include "i18n/AddedTexts.h"
#include "platform/FileRead.h"
#include "platform/Folders.h"
#include "platform/LargePages.h"
#include "platform/MemoryAvailable.h"
#include "platform/TextFile.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

EdeFileRead NotRead(FileState state, std::string error) {
  EdeFileRead read;
  read.load = {state, std::move(error)};
  return read;
}

// A quoted field may hold line breaks, as spreadsheet programs write it: a data
// line whose quoted field is open at its end goes on over the lines up to the
// one that closes it, and becomes one line in their place (the lines it took
// read empty). A quote that never closes joins nothing: its field ends with its
// line. Returns the lines that were joined.
std::vector<std::size_t> JoinQuotedLineBreaks(std::vector<std::string_view>& lines, std::size_t first, char separator) {
  std::vector<std::size_t> joined;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (!EdeQuoteOpenAtEnd(lines[i], separator, false)) continue;
    std::size_t last = i + 1;
    while (last < lines.size() && EdeQuoteOpenAtEnd(lines[last], separator, true)) ++last;
    if (last == lines.size()) break;  // no later line closes it, nor any quote opened after it
    const char* start = lines[i].data();
    lines[i] = std::string_view(start, static_cast<std::size_t>(lines[last].data() + lines[last].size() - start));
    for (std::size_t k = i + 1; k <= last; ++k) lines[k] = {};
    joined.push_back(i);
    i = last;
  }
  return joined;
}

// The data lines that are not blank: those that may be listed.
std::vector<std::size_t> NonBlankLines(std::span<const std::string_view> lines, std::size_t first) {
  std::vector<std::size_t> kept;
  kept.reserve(lines.size() - std::min(lines.size(), first));
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (!IsBlank(lines[i])) kept.push_back(i);
  }
  return kept;
}

// Of the candidate lines, those of an object type the import takes.
std::vector<std::size_t> ListedLines(std::span<const std::string_view> lines, std::span<const std::size_t> candidates,
                                     const EdeLineReader& reader) {
  std::vector<std::size_t> listed;
  for (std::size_t i : candidates) {
    if (IsListedEdeObjectType(reader.ObjectType(lines[i]))) listed.push_back(i);
  }
  return listed;
}

// The memory a listing may take: half of what the system has available. The
// import window builds a preview row for every object beside the list, and the
// rest of the program and the system go on working, so the list gets no more
// than half; a file past that is refused with a message instead of being
// ended by the system halfway. Without a figure from the system, no limit.
std::size_t ListingBudget() {
  const std::optional<std::size_t> available = MemoryAvailable();
  return available ? *available / 2 : kNoMemoryLimit;
}

// What the records of the listed lines take at most: the record itself, and
// its unquoted texts, which together are never longer than the line.
std::size_t ListingNeeds(std::span<const std::string_view> lines, std::span<const std::size_t> listed) {
  std::size_t needed = 0;
  for (std::size_t i : listed) needed += sizeof(TBACnet_Var) + lines[i].size();
  return needed;
}

// ListingNeeds of every data line, the blank ones too: never less.
std::size_t DataLinesNeed(std::span<const std::string_view> dataLines) {
  std::size_t needed = 0;
  for (std::string_view line : dataLines) needed += sizeof(TBACnet_Var) + line.size();
  return needed;
}

EdeFileRead TooLarge(const EdeMemoryShortage& shortage) {
  EdeFileRead read;
  read.load.state = FileState::Failed;
  read.shortage = shortage;
  return read;
}

// The shortage in the words the window and the command line use, in English.
EdeFileRead NamedShortage(EdeFileRead read, const std::string& name) {
  if (read.shortage) {
    const Msg message = EdeShortageMessage(*read.shortage);
    read.load.error = EdeShortageText(AddedTexts()[static_cast<std::size_t>(message)].english, name, *read.shortage);
  }
  return read;
}

// Lists the objects of lines that view the text of texts, which the objects then keep.
EdeFileRead ReadKeptLines(EdeLines text, std::shared_ptr<EdeTexts> texts, std::size_t memoryBudget) {
  std::vector<std::string_view>& lines = text.lines;
  const bool quoted = text.quoted;
  EdeFileRead read;
  read.Melcohit = text.melcohit;
  const EdeDataLines data = FindEdeDataLines(lines);
  read.titleLineFound = data.found;
  read.separator = data.separator;
  if (!data.found) return read;
  // The Melcohit reading cuts its first columns at every separator, quotes or not.
  const bool mayJoin = !read.Melcohit && quoted;
  const std::vector<std::size_t> joined =
      mayJoin ? JoinQuotedLineBreaks(lines, data.first, data.separator) : std::vector<std::size_t>();
  const EdeLineReader reader(data.separator, data.layout, read.Melcohit);
  const std::size_t first = std::min(data.first, lines.size());
  // Only when the data lines together might not fit are the listed ones
  // counted first: otherwise each line is read once, and dropped when it is
  // blank or not listed.
  std::size_t capacity = EdeRoomForEveryLine;
  if (DataLinesNeed(std::span(lines).subspan(first)) > memoryBudget) {
    const std::vector<std::size_t> listed = ListedLines(lines, NonBlankLines(lines, first), reader);
    if (const std::size_t needed = ListingNeeds(lines, listed); needed > memoryBudget) {
      return TooLarge({needed, memoryBudget});
    }
    capacity = listed.size() + 1;  // the slot an unlisted line is read into before it is dropped
  }
  const EdeDataSource source{
      .lines = lines,
      .reader = reader,
      .melcohit = read.Melcohit,
      .plain = !read.Melcohit && !quoted,
      .joined = joined,
      .texts = *texts,
  };
  EdeDataRead listed = ReadEdeDataLines(source, first, capacity);
  read.shortMelcohitLines = std::move(listed.shortMelcohitLines);
  read.devices = listed.devices.Devices(listed.deviceNames);
  read.List_EDE_Var = EdeObjects(std::move(listed.objects), std::move(texts));
  return read;
}

EdeFileRead ReadEdeText(std::shared_ptr<EdeTexts> texts, const std::string& name) {
  EdeLines lines = CutEdeLines(texts->Text());
  return NamedShortage(ReadKeptLines(std::move(lines), std::move(texts), ListingBudget()), name);
}

// The text of the file's bytes: the bytes themselves when they are UTF-8
// already, else their decoding.
std::shared_ptr<EdeTexts> TextOf(FileBytes bytes) {
  if (const std::optional<std::string_view> utf8 = Utf8AsItStands(bytes.View())) {
    return std::make_shared<EdeTexts>(std::move(bytes), *utf8);
  }
  return std::make_shared<EdeTexts>(DecodeText(bytes.View()).utf8);
}

// Decoding and listing may each ask for more memory than there is (a file of
// millions of short lines is a record for each), which is a result, not a crash.
template <typename Read>
EdeFileRead CatchingShortMemory(const std::string& name, Read read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    return NotRead(FileState::Failed, "cannot read " + name + ": not enough memory for its objects");
  } catch (const std::length_error&) {
    return NotRead(FileState::Failed, "cannot read " + name + ": not enough memory for its objects");
  }
}

}  // namespace

Msg EdeShortageMessage(const EdeMemoryShortage& shortage) {
  return shortage.sizeUnknown ? Msg::EdeStreamTooLarge : Msg::EdeTooLarge;
}

std::string EdeShortageText(std::string_view text, const std::string& name, const EdeMemoryShortage& shortage) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  const auto megabytes = [](std::size_t bytes) { return std::to_string((bytes + kMegabyte - 1) / kMegabyte); };
  if (shortage.sizeUnknown) return FillIn(text, {name, megabytes(shortage.available)});
  return FillIn(text, {name, megabytes(shortage.needed), megabytes(shortage.available)});
}

EdeFileRead ReadEdeLines(std::span<const std::string_view> lines, std::size_t memoryBudget) {
  std::string joined;
  for (std::string_view line : lines) joined.append(line).push_back('\n');
  auto texts = std::make_shared<EdeTexts>(std::move(joined));
  std::vector<std::string_view> kept;
  kept.reserve(lines.size());
  std::size_t at = 0;
  for (std::string_view line : lines) {
    kept.push_back(texts->Text().substr(at, line.size()));
    at += line.size() + 1;
  }
  // The lines stay as given; the one pass tells the quotes and the Melcohit mark.
  const EdeLines scan = CutEdeLines(texts->Text());
  return ReadKeptLines({std::move(kept), scan.quoted, scan.melcohit}, std::move(texts), memoryBudget);
}

EdeFileRead ReadEdeBytes(std::string_view bytes, const std::string& name) {
  return CatchingShortMemory(name,
                             [&] { return ReadEdeText(std::make_shared<EdeTexts>(DecodeText(bytes).utf8), name); });
}

EdeFileRead Load_EDE_File(const std::string& EDE_File) {
  const std::size_t budget = ListingBudget();
  std::error_code unknownSize;
  const std::uintmax_t size = std::filesystem::file_size(EDE_File, unknownSize);
  if (!unknownSize && size > budget) {
    return NamedShortage(TooLarge({.needed = static_cast<std::size_t>(size), .available = budget}), EDE_File);
  }
  return CatchingShortMemory(EDE_File, [&] {
    FileBytes bytes;
    std::string error;
    switch (ReadFileBytes(EDE_File, bytes, error, {budget, FileSources::PipesAndDevices})) {
      case ReadOutcome::Read:
        return ReadEdeText(TextOf(std::move(bytes)), EDE_File);
      case ReadOutcome::TooLarge:
        return NamedShortage(TooLarge({.available = budget, .sizeUnknown = true}), EDE_File);
      case ReadOutcome::Failed:
        break;
    }
    return NotRead(EntryExists(EDE_File) ? FileState::Failed : FileState::Missing, error);
  });
}

}  // namespace rudoridavu
