/*
 * Checks the reading of whole EDE files, from the bytes on disk to the list of objects, devices
 * and errors. The fixture writes lines or raw bytes to a temporary file and calls Load_EDE_File,
 * and a few tests pass lines straight to ReadEdeLines. Several tests read the same content in two
 * ways, such as with and without a quote or with the title line moved, and expect equal results.
 * Others cover the Melcohit layout, text encodings, line ends, random input, and files that are
 * missing, unreadable, too large or too big for memory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bacnet/ede/EdeFile.h"
#include "bacnet/ede/EdeFiles.h"
#include "bacnet/ede/EdePreview.h"
#include "platform/TextFile.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

namespace rudoridavu {
namespace {

using test::EdeFileLines;
using test::EdeHeader;
using test::EdeLine;
using test::JoinLines;
using test::StandardLine;

class EdeFile : public testing::Test {
 protected:
  // Writes the bytes unchanged, so a test decides on encoding and line ends itself. A second call
  // in the same test uses the same path again, so results to be compared are kept as EdeFileRead
  // values.
  EdeFileRead Load(const std::string& bytes) {
    const std::string path = folder / "objects.csv";
    test::WriteFile(path, bytes);
    return Load_EDE_File(path);
  }

  EdeFileRead LoadLines(const std::vector<std::string>& lines) { return Load(JoinLines(lines)); }

  test::TempFolder folder;
};

// Copies the names into strings, in list order, so that one comparison checks which objects are
// listed and in what order.
std::vector<std::string> NamesOf(const EdeFileRead& read) {
  std::vector<std::string> names;
  for (const TBACnet_Var& object : read.List_EDE_Var) names.emplace_back(object.object_name);
  return names;
}

// One object each of types 0, 1 and 5, which the import lists. The tests put them under different
// headers and expect the same three back.
const std::vector<std::string> kThreeObjects = {StandardLine("AI_1", "0", "1"), StandardLine("AO_2", "1", "2"),
                                                StandardLine("BV_3", "5", "3")};

TEST_F(EdeFile, ListsTheObjectsOfAStandardFileInFileOrder) {
  const EdeFileRead read = LoadLines(EdeFileLines(kThreeObjects));
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_TRUE(read.load.error.empty());
  EXPECT_TRUE(read.titleLineFound);
  EXPECT_FALSE(read.Melcohit);
  EXPECT_EQ(read.separator, ';');
  ASSERT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1", "AO_2", "BV_3"}));
  const TBACnet_Var& first = read.List_EDE_Var[0];
  EXPECT_EQ(first.keyname, "key_AI_1");
  EXPECT_EQ(first.device_obj_instance, 1000);
  EXPECT_EQ(first.object_type, 0);
  EXPECT_EQ(first.object_instance, 1);
  EXPECT_EQ(first.description, "Desc AI_1");
  EXPECT_EQ(first.vendor_specific_address, "V1");
  EXPECT_TRUE(read.shortMelcohitLines.empty());
}

// A file without a quote anywhere has no quoted field to join over line
// breaks: it must read as the same lines do in a file whose one extra line has
// a quote.
TEST_F(EdeFile, AFileWithoutQuotesReadsAsTheSameLinesWithAQuoteElsewhere) {
  std::vector<std::string> lines = EdeFileLines(kThreeObjects);
  // Adds a line of blanks, an object with an extra column, one with blanks around its values, one
  // that ends before its type, and an empty line. The second and third have a listed type, which
  // makes five objects with the first three.
  lines.insert(lines.end(), {"  \t", "k9;2;n9;0;9;d;;;;;;;;;;v;;extra", "k10;1; n10 ; 2 ;10; d ;1;2;3;Y;N;4;5;6;7;v;",
                             "k11;1;n11", ""});
  const EdeFileRead plain = LoadLines(lines);
  // The one quote in the file stands in a line that adds no object, so the two results have to be
  // equal.
  lines.push_back("\"quoted\";1;x;99;1");  // of a type that is not listed
  const EdeFileRead quoted = LoadLines(lines);
  ASSERT_EQ(plain.List_EDE_Var.size(), 5u);
  EXPECT_EQ(plain.List_EDE_Var, quoted.List_EDE_Var);
  EXPECT_EQ(plain.devices, quoted.devices);
}

// A large file reads as the same lines do with a quote elsewhere, wherever a
// device's first object, its row, a blank line, an object not listed or one of
// no device (counted with every device) stands.
TEST_F(EdeFile, ALargeFileReadsAsTheSameLinesWithAQuoteElsewhere) {
  constexpr int kLines = 30000;
  std::vector<std::string> data;
  // Lines below 9000 belong to device 10 and those below 21000 to device 12. After that even lines
  // return to device 10 and odd ones bring in device 14, which therefore first appears far into
  // the file.
  const auto deviceOf = [](int i) { return i < 9000 ? "10" : i < 21000 ? "12" : i % 2 == 0 ? "10" : "14"; };
  for (int i = 0; i < kLines; ++i) {
    const std::string n = std::to_string(i);
    if (i % 997 == 0) {
      data.push_back("   ");
    } else if (i % 1009 == 0) {
      data.push_back(EdeLine({"k" + n, deviceOf(i), "Controller " + n, "8", deviceOf(i)}));  // a device row
    } else if (i % 101 == 0) {
      data.push_back(EdeLine({"k" + n, deviceOf(i), "Loop " + n, "12", n}));  // not listed
    } else if (i % 89 == 0) {
      data.push_back(EdeLine({"k" + n, "", "Outdoor " + n, "0", n}));  // of no device
    } else {
      data.push_back(EdeLine({"k" + n, deviceOf(i), "Point " + n, std::to_string(i % 6), n, "d" + n, "", "", "",
                              i % 2 == 0 ? "Y" : "N", "N", "", "", "", "62", "Reg " + n}));
    }
  }
  std::vector<std::string> lines = EdeFileLines(data);
  const EdeFileRead plain = LoadLines(lines);
  lines.push_back("\"quoted\";1;x;99;1");  // of a type that is not listed
  const EdeFileRead quoted = LoadLines(lines);
  ASSERT_GT(quoted.List_EDE_Var.size(), 25000u);
  EXPECT_TRUE(plain.List_EDE_Var == quoted.List_EDE_Var);
  EXPECT_EQ(plain.devices, quoted.devices);
  ASSERT_EQ(plain.devices.size(), 3u);
  EXPECT_EQ(plain.devices[0].name, "Controller 1009") << "by its first row, though named again later";
  EXPECT_EQ(plain.devices[2].instance, 14);
  EXPECT_EQ(plain.devices[2].name, "Controller 21189") << "named far from the start only";
}

TEST_F(EdeFile, TheScanFindsTheSameObjectsBelowAnExtraHeaderLine) {
  std::vector<std::string> lines = EdeFileLines(kThreeObjects);
  const EdeFileRead fast = LoadLines(lines);
  // The added line moves the title line down by one, so it is no longer the seventh and has to be
  // searched for. The added line also begins with "#" and must not be taken for the title.
  lines.insert(lines.begin(), "# exported by the plant tool;");
  const EdeFileRead scanned = LoadLines(lines);
  EXPECT_EQ(scanned.separator, ';');
  ASSERT_EQ(scanned.List_EDE_Var.size(), 3u);
  EXPECT_EQ(scanned.List_EDE_Var, fast.List_EDE_Var);
}

TEST_F(EdeFile, ReadsACommaFileWhoseTitleIsTheSeventhLine) {
  // The name "AV;2" holds a semicolon, so it comes back whole only if the comma is recognised from
  // the title line and used for the data.
  const EdeFileRead read =
      LoadLines(EdeFileLines({StandardLine("AI_1", "0", "1", "", ','), StandardLine("AV;2", "2", "2", "N", ',')}, ','));
  EXPECT_EQ(read.separator, ',');
  ASSERT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1", "AV;2"}));
  EXPECT_EQ(read.List_EDE_Var[1].vendor_specific_address, "V2");
  EXPECT_FALSE(read.List_EDE_Var[1].commandable);
}

TEST_F(EdeFile, ACommaTitleFoundByTheScanBeforeAColumnTitleLineReadsWithCommas) {
  std::vector<std::string> lines = EdeFileLines({StandardLine("AI_1", "0", "1", "", ',')}, ',');
  // Pushes the title line out of its usual place, so the scan has to find it. The added line has
  // no "#" and cannot pass for a title.
  lines.insert(lines.begin(), "EXTRA,");
  const EdeFileRead read = LoadLines(lines);
  // The column titles are joined with commas: the scan's default ";" gives way to them.
  EXPECT_EQ(read.separator, ',');
  EXPECT_TRUE(read.titleLineFound);
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1"}));
}

TEST_F(EdeFile, DropsObjectTypesTheImportDoesNotList) {
  // Types 8 and 10 are numbers the import does not list, while "AV", an empty type and -1 give no
  // usable type. The long number is 2 to the power of 64, which would turn into 0, a listed type,
  // if it wrapped round. Type 48 is listed.
  const EdeFileRead read = LoadLines(EdeFileLines({
      StandardLine("AI_1", "0", "1"),
      StandardLine("DEV", "8", "1000"),
      StandardLine("FILE", "10", "1"),
      StandardLine("WORD", "AV", "4"),
      StandardLine("EMPTY", "", "5"),
      StandardLine("HUGE", "18446744073709551616", "6"),
      StandardLine("NEG", "-1", "7"),
      StandardLine("PIV", "48", "8"),
  }));
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1", "PIV"}));
}

TEST_F(EdeFile, ListedObjectsStartImportedReadAndWrittenWhenCommandable) {
  // An explicit "Y" or "N" decides whether an object is commandable. Where the column is empty the
  // type decides: the binary input (3) is not commandable, the analog value (2) is. write starts
  // out equal to commandable, while import and read start as true for each listed object.
  const EdeFileRead read = LoadLines(EdeFileLines({
      StandardLine("BI_1", "3", "1"),
      StandardLine("AV_N", "2", "2", "N"),
      StandardLine("AV_EMPTY", "2", "3"),
      StandardLine("AI_Y", "0", "4", "Y"),
  }));
  ASSERT_EQ(read.List_EDE_Var.size(), 4u);
  const bool expected[] = {false, false, true, true};
  for (std::size_t i = 0; i < 4; ++i) {
    const TBACnet_Var& object = read.List_EDE_Var[i];
    EXPECT_EQ(object.commandable, expected[i]) << object.object_name;
    EXPECT_EQ(object.write, expected[i]) << object.object_name;
    EXPECT_TRUE(object.import);
    EXPECT_TRUE(object.read);
    EXPECT_FALSE(object.Swap_Read);
    EXPECT_FALSE(object.Swap_Write);
  }
}

TEST_F(EdeFile, SkipsBlankLinesAndLinesWithoutAType) {
  // A line of bare separators has columns but an empty type, so it is dropped like the blank
  // lines, and the objects after it are still found.
  std::vector<std::string> data = {"",    "   \t", StandardLine("AI_1", "0", "1"),
                                   ";;;", "",      StandardLine("AI_2", "0", "2")};
  const EdeFileRead read = LoadLines(EdeFileLines(data));
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1", "AI_2"}));
}

TEST_F(EdeFile, AQuoteThatNeverClosesJoinsNoLines) {
  // If the open quote reached past its line, the line of AI_3 would become part of the name and
  // that object would be lost as well.
  const std::vector<std::string> data = {StandardLine("AI_1", "0", "1"), "k;1;\"Open name;0;2;;",
                                         StandardLine("AI_3", "0", "3")};
  const EdeFileRead read = LoadLines(EdeFileLines(data));
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1", "AI_3"}))
      << "the open field ends with its line, whose type then reads as no number";
}

// Columns 0..10 of a Melcohit line and its columns 11..23.
std::string MelcohitLine(const std::string& name, const std::string& type, const std::string& settable,
                         const std::string& swapRead, const std::string& address) {
  return EdeLine({"key_" + name, "1000", name, type, "7", "Desc", "0",   "spare", "-40",    "80", settable, "10",
                  "0",           "20",   "1",  "Y",  "N", "Y",    "500", "1500",  swapRead, "N",  "12",     address});
}

TEST_F(EdeFile, AMelcohitFileShiftsItsColumnsAndCompletesTheObjects) {
  // The first object leaves the settable column empty and is commandable by its type 2. The second
  // says "N", so neither commandable nor write is set.
  const EdeFileRead read = LoadLines(
      EdeFileLines({MelcohitLine("AV_1", "2", "", "Y", "10.0.0.9"), MelcohitLine("AI_1", "0", "N", "N", "10.0.0.8")},
                   ';', "Melcohit"));
  EXPECT_TRUE(read.Melcohit);
  EXPECT_TRUE(read.shortMelcohitLines.empty());
  ASSERT_EQ(read.List_EDE_Var.size(), 2u);
  const TBACnet_Var& av = read.List_EDE_Var[0];
  EXPECT_EQ(av.present_value_default, "0");
  EXPECT_EQ(av.min_present_value, "-40");
  EXPECT_EQ(av.max_present_value, "80");
  EXPECT_TRUE(av.commandable);
  EXPECT_TRUE(av.write);
  EXPECT_TRUE(av.import);
  EXPECT_TRUE(av.read);
  EXPECT_FALSE(av.support_COV);  // the later standard fields take the shifted columns: here "10"
  // Counted from 0, columns 11 to 14 give the positions and start bits for reading and writing, 15
  // to 17 the three flags, 18 and 19 the poll times, 20 and 21 the swaps, 22 the priority and 23
  // the address.
  EXPECT_EQ(av.melcohit->PositionRead, "10");
  EXPECT_EQ(av.melcohit->StartBitRead, "0");
  EXPECT_EQ(av.melcohit->PositionWrite, "20");
  EXPECT_EQ(av.melcohit->StartBitWrite, "1");
  EXPECT_TRUE(av.melcohit->OnChange);
  EXPECT_FALSE(av.melcohit->OnCMD);
  EXPECT_TRUE(av.melcohit->OnTimer);
  EXPECT_EQ(av.melcohit->PollTimeRead, "500");
  EXPECT_EQ(av.melcohit->PollTimeWrite, "1500");
  EXPECT_TRUE(av.Swap_Read);
  EXPECT_FALSE(av.Swap_Write);
  EXPECT_EQ(av.melcohit->Priority, "12");
  EXPECT_EQ(av.melcohit->IP_Address, "10.0.0.9");
  EXPECT_FALSE(read.List_EDE_Var[1].commandable);
  EXPECT_FALSE(read.List_EDE_Var[1].write);
  EXPECT_FALSE(read.List_EDE_Var[1].Swap_Read);
}

TEST_F(EdeFile, AShortMelcohitLineKeepsItsObjectAndIsReported) {
  std::string shortLine = MelcohitLine("AV_2", "2", "", "Y", "10.0.0.9");
  // Cuts in front of the separator before "500", so the line ends with the "Y" of column 17 and no
  // separator behind it. That last flag is still read, as OnTimer shows below.
  shortLine.resize(shortLine.find(";500;"));  // ends after column 17
  const EdeFileRead read = LoadLines(EdeFileLines(
      {MelcohitLine("AV_1", "2", "", "Y", "10.0.0.9"), shortLine, StandardLine("AI_3", "0", "3")}, ';', "Melcohit"));
  ASSERT_EQ(NamesOf(read), (std::vector<std::string>{"AV_1", "AV_2", "AI_3"}));
  // The numbers count lines of the whole file, header included: 10 and 11 are the second and third
  // data lines. The standard line is reported too, as it has too few columns for this layout, but
  // its object stays in the list.
  EXPECT_EQ(read.shortMelcohitLines, (std::vector<std::size_t>{10, 11}));
  const TBACnet_Var& cut = read.List_EDE_Var[1];
  EXPECT_EQ(cut.melcohit->PositionWrite, "20");
  EXPECT_TRUE(cut.melcohit->OnTimer);
  // Columns that the line does not reach leave empty texts and false flags, while those before the
  // cut keep their values.
  EXPECT_EQ(cut.melcohit->PollTimeRead, "");
  EXPECT_FALSE(cut.Swap_Read);
  EXPECT_EQ(cut.melcohit->IP_Address, "");
  EXPECT_TRUE(cut.import);
}

// The same file in every encoding the reader takes, with every kind of line end.
std::u32string CodePoints(const std::string& utf8) {
  // Decodes UTF-8 and expects it to be well formed, as the texts of these tests are.
  std::u32string points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // The first byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four.
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the value bits of the first byte, 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For the euro sign E2 82 AC this gives 2, then 2 << 6 | 0x02 = 0x82, then 0x82 << 6 |
    // 0x2C = 0x20AC.
    char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    points += point;
    i += length;
  }
  return points;
}

// Starts with the byte order mark and writes one 16-bit unit for each code point. That is enough
// up to U+FFFF, as surrogate pairs are not made, and the texts used here stay below it.
std::string Utf16(const std::string& utf8, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char32_t point : CodePoints(utf8)) {
    const char hi = static_cast<char>(point >> 8);
    const char lo = static_cast<char>(point & 0xFF);
    // The braces build a string of exactly two bytes, so the zero half of an ASCII character is
    // kept. The euro sign becomes 20 AC in big-endian order and AC 20 in little-endian.
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

std::string Windows1252(const std::string& utf8) {
  std::string bytes;
  // Code points up to U+007F and from U+00A0 to U+00FF have the same number as their Windows-1252
  // byte. The euro sign, U+20AC, lies outside and is byte 0x80. Other characters above U+00FF are
  // not handled and must not be put into the test texts.
  for (char32_t point : CodePoints(utf8)) bytes += point == 0x20AC ? '\x80' : static_cast<char>(point);
  return bytes;
}

enum class Encoding { Utf8, Utf8Mark, Utf16LE, Utf16BE, Windows1252 };

// An encoding paired with a line end. As the name becomes part of the test's name, it may hold
// letters and digits but no blanks.
struct EncodingCase {
  const char* name;
  Encoding encoding;
  const char* lineEnd;
};

// Joins the file fixture, for Load() and the folder, with the parameter interface, since EdeFile
// itself takes no parameter.
class EdeFileEncoding : public EdeFile, public testing::WithParamInterface<EncodingCase> {};

TEST_P(EdeFileEncoding, ReadsTheSameObjects) {
  // The degree sign, the umlauts and the sharp s take two bytes in UTF-8 and one in Windows-1252.
  // The euro sign takes three bytes in UTF-8 and has a special place in Windows-1252. A wrong
  // choice of encoding therefore shows in the texts.
  const std::string name = "Temp\u00B0C Gr\u00F6\u00DFe";
  const std::string description = "Z\u00E4hler \u20AC";
  std::vector<std::string> data = {
      EdeLine({"k", "1", name, "0", "1", description, "", "", "", "", "", "", "", "", "", "V"}),
      StandardLine("AI_2", "0", "2")};
  const std::string text = JoinLines(EdeFileLines(data), GetParam().lineEnd);
  std::string bytes;
  switch (GetParam().encoding) {
    case Encoding::Utf8:
      bytes = text;
      break;
    case Encoding::Utf8Mark:
      bytes = "\xEF\xBB\xBF" + text;
      break;
    case Encoding::Utf16LE:
      bytes = Utf16(text, false);
      break;
    case Encoding::Utf16BE:
      bytes = Utf16(text, true);
      break;
    // Windows-1252 has no mark at the start, so the reader has nothing but the bytes to recognise
    // it by.
    case Encoding::Windows1252:
      bytes = Windows1252(text);
      break;
  }
  const EdeFileRead read = Load(bytes);
  EXPECT_EQ(read.separator, ';');
  ASSERT_EQ(read.List_EDE_Var.size(), 2u);
  // Whatever the encoding of the file, the texts come back as UTF-8, the form in which name and
  // description are written here.
  EXPECT_EQ(read.List_EDE_Var[0].object_name, name);
  EXPECT_EQ(read.List_EDE_Var[0].description, description);
  EXPECT_EQ(read.List_EDE_Var[0].keyname, "k");
  EXPECT_EQ(read.List_EDE_Var[1].vendor_specific_address, "V2");
}

// The last case ends its lines with a bare carriage return. It would read as one long line if that
// were not taken as a line end.
INSTANTIATE_TEST_SUITE_P(EdeFile, EdeFileEncoding,
                         testing::Values(EncodingCase{"Utf8CrLf", Encoding::Utf8, "\r\n"},
                                         EncodingCase{"Utf8Lf", Encoding::Utf8, "\n"},
                                         EncodingCase{"Utf8MarkCrLf", Encoding::Utf8Mark, "\r\n"},
                                         EncodingCase{"Utf8MarkLf", Encoding::Utf8Mark, "\n"},
                                         EncodingCase{"Utf16LECrLf", Encoding::Utf16LE, "\r\n"},
                                         EncodingCase{"Utf16LELf", Encoding::Utf16LE, "\n"},
                                         EncodingCase{"Utf16BECrLf", Encoding::Utf16BE, "\r\n"},
                                         EncodingCase{"Windows1252CrLf", Encoding::Windows1252, "\r\n"},
                                         EncodingCase{"Windows1252Lf", Encoding::Windows1252, "\n"},
                                         EncodingCase{"Utf8Cr", Encoding::Utf8, "\r"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EdeFile, MixedLineEndsSplitAsTheTextFileLinesDo) {
  // Mixes all three line ends, and the run after B leaves empty lines between B and C. The last
  // line has no end at all and must still be read.
  const std::string text = "#mandatory;mandatory\r\n# keyname\n" + StandardLine("A", "0", "1") + "\r" +
                           StandardLine("B", "0", "2") + "\r\r\n\n\r" + StandardLine("C", "0", "3");
  const std::vector<std::string> lines = SplitLines(text);
  const EdeFileRead read = Load(text);
  // Lines split beforehand and lines found while loading the file must give the same objects, so
  // both ways have to agree on where a line ends.
  EXPECT_EQ(read.List_EDE_Var, ReadEdeLines(test::Views(lines)).List_EDE_Var);
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EdeFile, AMissingFileIsReportedWithItsPath) {
  // The folder exists but the file does not. This gives the state Missing, which is kept apart
  // from Failed below.
  const std::string path = folder / "nowhere.csv";
  const EdeFileRead read = Load_EDE_File(path);
  EXPECT_EQ(read.load.state, FileState::Missing);
  EXPECT_NE(read.load.error.find(path), std::string::npos) << read.load.error;
  EXPECT_TRUE(read.List_EDE_Var.empty());
}

TEST_F(EdeFile, AFileThatCannotBeReadIsReportedWithItsPath) {
  // A folder in the place of the file: the path exists, so the state is not Missing, but there is
  // nothing to read as a file.
  const std::string path = folder / "a folder.csv";
  test::MakeFolders(path);
  const EdeFileRead read = Load_EDE_File(path);
  EXPECT_EQ(read.load.state, FileState::Failed);
  EXPECT_NE(read.load.error.find(path), std::string::npos) << read.load.error;
  EXPECT_TRUE(read.List_EDE_Var.empty());
}

// Reads /proc/self/statm: the process's address space in bytes.
std::size_t AddressSpaceInUse() {
  // The first number in statm is the total size in pages, so it is multiplied by the page size to
  // get bytes.
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Loads the file with the address space held to 400 MB more than in use:
// exit code 0 when the load reports that memory ran out.
int LoadWithLittleMemory(const std::string& path) {
  // The limit is set relative to what is in use, because the program and its libraries already
  // take an amount that differs between systems. It holds for the whole process from here on, so
  // the function is meant for a process that ends right afterwards.
  const rlimit limit{AddressSpaceInUse() + (std::size_t{400} << 20), RLIM_INFINITY};
  ::setrlimit(RLIMIT_AS, &limit);
  const EdeFileRead read = Load_EDE_File(path);
  // The load has to return normally, with the state Failed, an empty list and the reason in its
  // error. An exception that escaped, or a list filled halfway, would not count as reported.
  const bool reported = read.load.state == FileState::Failed && read.List_EDE_Var.empty() &&
                        read.load.error.find("not enough memory") != std::string::npos;
  return reported ? 0 : 1;
}

TEST_F(EdeFile, AFileWhoseObjectsDoNotFitInMemoryIsReportedNotThrown) {
  if (test::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer holds terabytes of address space for its shadow, so no address-space limit "
                    "can be set, and its allocator ends the program instead of throwing std::bad_alloc";
  }
  std::string text = "#mandatory;mandatory\n# titles\n";
  // Each line is 6 bytes, so the file is about 12 MB and well below the cap on file size. What
  // fails is the memory for the objects, not the check of the size.
  for (int i = 0; i < 2000000; ++i) text += ";;;0;\n";  // 2,000,000 analog inputs: more than 1 GB of records
  const std::string path = folder / "huge.csv";
  test::WriteFile(path, text);
  text.clear();
  // clear() keeps the capacity, so shrink_to_fit() is what asks for the memory of the text to be
  // given back.
  text.shrink_to_fit();
  // EXPECT_EXIT runs the call in a child process, so the address-space limit does not reach the
  // other tests. _Exit ends the child at once, without running destructors or exit handlers under
  // the limit.
  EXPECT_EXIT(std::_Exit(LoadWithLittleMemory(path)), testing::ExitedWithCode(0), "");
}

// A file past the cap is refused by its size, before a byte is read; one at
// the cap is read. Both are sparse: no disk is filled.
TEST_F(EdeFile, AFileLargerThanTheCapIsRefusedBeforeItIsRead) {
  // The sizes are the cap itself, one byte more, and 2 to the power of 34 bytes, which is 16 GB
  // and does not fit in 32 bits.
  const struct {
    std::uintmax_t size;
    bool refused;
  } cases[] = {{kLargestEdeFile, false}, {kLargestEdeFile + 1, true}, {std::uintmax_t{1} << 34, true}};
  for (const auto& [size, refused] : cases) {
    SCOPED_TRACE(size);
    const std::string path = folder / "large.csv";
    // The line end after the object keeps the zero bytes added by resize_file() out of the
    // object's own line.
    test::WriteFile(path, "#mandatory;mandatory\n# keyname\n" + StandardLine("AI_1", "0", "1") + "\n");
    std::filesystem::resize_file(path, size);
    const EdeFileRead read = Load_EDE_File(path);
    EXPECT_EQ(read.tooLarge, refused);
    EXPECT_EQ(read.load.state, refused ? FileState::Failed : FileState::Loaded);
    EXPECT_EQ(read.List_EDE_Var.size(), refused ? 0u : 1u) << "the zeros after it read as one line of no listed type";
    if (refused) {
      EXPECT_EQ(read.load.error, "Cannot list " + path + ": it holds more than the 64 MB an EDE file may hold.");
    }
  }
}

TEST(EdeFileCap, TheRefusalNamesTheFileAndTheCapInTheLanguageOfTheTexts) {
  StringTable texts;
  texts.LoadDefaultTexts();
  // The read is filled in by hand, so the wording can be checked without a large file.
  EdeFileRead read;
  read.tooLarge = true;
  EXPECT_EQ(EdeLoadError(texts, read, "/data/big.csv"),
            "Cannot list /data/big.csv: it holds more than the 64 MB an EDE file may hold.");
  // Replaces the text to show that the message comes from the table: %1 is the path and %2 the cap
  // in MB.
  texts.Set(Msg::EdeFileTooLarge, "%1 > %2 MB");
  EXPECT_EQ(EdeLoadError(texts, read, "/dev/stdin"), "/dev/stdin > 64 MB");
  // Without tooLarge the error of the load is passed on unchanged, and the table's text plays no
  // part.
  read.tooLarge = false;
  read.load.error = "cannot open /data/big.csv: Permission denied";
  EXPECT_EQ(EdeLoadError(texts, read, "/data/big.csv"), read.load.error);
}

TEST_F(EdeFile, AnEmptyFileListsNothing) {
  // An empty file can be read, so it counts as loaded. The missing title line is what tells that
  // it was not a usable EDE file.
  const EdeFileRead read = Load("");
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_FALSE(read.titleLineFound);
  EXPECT_TRUE(read.List_EDE_Var.empty());
}

TEST_F(EdeFile, AFileWithoutAHashLineListsNothing) {
  std::vector<std::string> lines = EdeFileLines(kThreeObjects);
  for (std::string& line : lines) {
    // Changes just the first character, so the lines keep their number, columns and separators.
    // Without a "#" no title line is found and no data is read, yet the load itself succeeds.
    if (line.front() == '#') line.front() = '=';
  }
  const EdeFileRead read = LoadLines(lines);
  EXPECT_EQ(read.load.state, FileState::Loaded);
  EXPECT_FALSE(read.titleLineFound);
  EXPECT_TRUE(read.List_EDE_Var.empty());
}

TEST_F(EdeFile, AFileShorterThanSevenLinesIsScanned) {
  const EdeFileRead read =
      LoadLines({"#mandatory;mandatory;mandatory", "# keyname;object-name", StandardLine("AI_1", "0", "1")});
  EXPECT_EQ(NamesOf(read), (std::vector<std::string>{"AI_1"}));
  EXPECT_EQ(LoadLines({"#mandatory;mandatory"}).List_EDE_Var.size(), 0u);
  EXPECT_EQ(Load("#").List_EDE_Var.size(), 0u);
}

TEST_F(EdeFile, AFileEndingOnItsTitleLineListsNothing) {
  std::vector<std::string> lines = EdeHeader();
  // Removes the line of column titles, so the title line is the last one and the reader must not
  // look for lines behind it.
  lines.pop_back();
  const EdeFileRead read = LoadLines(lines);
  EXPECT_TRUE(read.titleLineFound);
  EXPECT_TRUE(read.List_EDE_Var.empty());
}

TEST_F(EdeFile, NumbersTooLargeReadAsMinusOne) {
  // The number has 20 digits and does not fit in 64 bits. The object stays in the list with the
  // instance -1, because the type decides whether it is listed.
  const EdeFileRead read = LoadLines(EdeFileLines({StandardLine("AI_1", "0", "99999999999999999999")}));
  ASSERT_EQ(read.List_EDE_Var.size(), 1u);
  EXPECT_EQ(read.List_EDE_Var[0].object_instance, -1);
}

TEST_F(EdeFile, LongLinesManySeparatorsAndAnyByteAreRead) {
  const std::string longName(200000, 'n');
  const std::string manySeparators(100000, ';');
  std::string anyByte;
  for (int byte = 0; byte < 256; ++byte) {
    // Leaves out the two line ends and the separator, which would cut the text. The other 253
    // bytes stay, among them the zero byte and the double quote.
    if (byte != '\r' && byte != '\n' && byte != ';') anyByte += static_cast<char>(byte);
  }
  // Four of the five lines have a listed type, as the line of bare separators has none. The last
  // one is given its length of 17, since a string made from the literal alone would end at the
  // zero byte.
  const EdeFileRead read = LoadLines(EdeFileLines({
      StandardLine(longName, "0", "1"),
      StandardLine("AI_2", "0", "2") + manySeparators,
      manySeparators,
      anyByte + ";" + anyByte + ";" + anyByte + ";0;" + anyByte + ";",
      std::string("k;1;nul\0name;2;3;", 17),
  }));
  ASSERT_EQ(read.List_EDE_Var.size(), 4u);
  EXPECT_EQ(read.List_EDE_Var[0].object_name, longName);
  // One trailing separator is dropped from the address and the others are kept, which leaves "V2"
  // and 100,000 separators.
  EXPECT_EQ(read.List_EDE_Var[1].vendor_specific_address, "V2;" + manySeparators.substr(1));
  EXPECT_EQ(read.List_EDE_Var[2].object_type, 0);
  EXPECT_EQ(read.List_EDE_Var[3].object_type, 2);
  // The length 8 counts "nul", the zero byte and "name", so the test fails if the name is cut
  // short at the zero byte.
  EXPECT_EQ(read.List_EDE_Var[3].object_name, std::string("nul\0name", 8));
}

TEST(EdeLines, RandomLinesNeverListAnUnlistedType) {
  // The fixed seed repeats the same lines on each run with the same standard library.
  std::mt19937 random(20260301);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 300);
  const char pieces[] = {';', ',', '"', '#', ' ', '0', '1', '2', 'Y', 'N'};
  // The Melcohit header sends the random lines through the longer layout with its additional
  // columns.
  std::vector<std::string> lines = EdeHeader(';', "Melcohit");
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    const int n = length(random);
    for (int k = 0; k < n; ++k) {
      const int b = byte(random);
      // Values below 160, five in eight, pick one of the ten pieces that matter to the reader,
      // each equally often. The rest are kept as bytes of 160 and above. No line end can come up,
      // so each text stays a single line.
      line += b < 160 ? pieces[b % sizeof pieces] : static_cast<char>(b);
    }
    lines.push_back(line);
  }
  const EdeFileRead read = ReadEdeLines(test::Views(lines));
  EXPECT_TRUE(read.Melcohit);
  for (const TBACnet_Var& object : read.List_EDE_Var) {
    // How many objects the random lines give is left open. What must hold for each one is that its
    // type lies in 0..48 and that it starts out marked for import.
    EXPECT_TRUE(object.object_type >= 0 && object.object_type <= 48) << object.object_type;
    EXPECT_TRUE(object.import);
  }
}

}  // namespace
}  // namespace rudoridavu
