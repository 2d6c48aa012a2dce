#include "bacnet/ede/EdeFile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "bacnet/ede/EdeColumns.h"
#include "bacnet/ede/EdeDataRun.h"
#include "bacnet/ede/EdeFields.h"
#include "bacnet/ede/EdeHeader.h"
#include "bacnet/ede/EdeLines.h"
#include "i18n/AddedTexts.h"
#include "platform/FileRead.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"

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

// A file over the cap, refused in the words the window and the command line use, in English.
EdeFileRead TooLarge(const std::string& name) {
  EdeFileRead read;
  read.load.state = FileState::Failed;
  read.load.error = EdeTooLargeText(AddedTexts()[static_cast<std::size_t>(Msg::EdeFileTooLarge)].english, name);
  read.tooLarge = true;
  return read;
}

// Lists the objects of lines that view the text of texts, which the objects then keep.
EdeFileRead ReadKeptLines(EdeLines text, std::shared_ptr<EdeTexts> texts) {
  std::vector<std::string_view>& lines = text.lines;
  EdeFileRead read;
  read.Melcohit = text.melcohit;
  const EdeDataLines data = FindEdeDataLines(lines);
  read.titleLineFound = data.found;
  read.separator = data.separator;
  if (!data.found) return read;
  // The Melcohit reading cuts its first columns at every separator, quotes or not.
  const bool mayJoin = !read.Melcohit && text.quoted;
  const std::vector<std::size_t> joined =
      mayJoin ? JoinQuotedLineBreaks(lines, data.first, data.separator) : std::vector<std::size_t>();
  const EdeLineReader reader(data.separator, data.layout, read.Melcohit);
  const EdeDataSource source{
      .lines = lines,
      .reader = reader,
      .melcohit = read.Melcohit,
      .joined = joined,
      .texts = *texts,
  };
  EdeDataRead listed = ReadEdeDataLines(source, std::min(data.first, lines.size()));
  read.shortMelcohitLines = std::move(listed.shortMelcohitLines);
  read.devices = listed.devices.Devices(listed.deviceNames);
  read.List_EDE_Var = EdeObjects(std::move(listed.objects), std::move(texts));
  return read;
}

EdeFileRead ReadEdeText(std::shared_ptr<EdeTexts> texts) {
  EdeLines lines = CutEdeLines(texts->Text());
  return ReadKeptLines(std::move(lines), std::move(texts));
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

std::string EdeTooLargeText(std::string_view text, const std::string& name) {
  return FillIn(text, {name, std::to_string(kLargestEdeFile >> 20)});
}

EdeFileRead ReadEdeLines(std::span<const std::string_view> lines) {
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
  return ReadKeptLines({std::move(kept), scan.quoted, scan.melcohit}, std::move(texts));
}

EdeFileRead ReadEdeBytes(std::string_view bytes, const std::string& name) {
  return CatchingShortMemory(name, [&] { return ReadEdeText(std::make_shared<EdeTexts>(DecodeText(bytes).utf8)); });
}

EdeFileRead Load_EDE_File(const std::string& EDE_File) {
  return CatchingShortMemory(EDE_File, [&] {
    FileBytes bytes;
    std::string error;
    switch (ReadFileBytes(EDE_File, bytes, error, {kLargestEdeFile, FileSources::PipesAndDevices})) {
      case ReadOutcome::Read:
        return ReadEdeText(TextOf(std::move(bytes)));
      case ReadOutcome::TooLarge:
        return TooLarge(EDE_File);
      case ReadOutcome::Failed:
        break;
    }
    return NotRead(EntryExists(EDE_File) ? FileState::Failed : FileState::Missing, error);
  });
}

}  // namespace rudoridavu
