#include <gtest/gtest.h>

#include "platform/Xml.h"
#include "platform/XmlChars.h"
#include "support/XmlCases.h"

namespace rudoridavu {
namespace {

class MalformedXml : public testing::TestWithParam<test::MalformedXmlCase> {};

TEST_P(MalformedXml, IsRefusedWithLineColumnAndTheParsersWords) {
  const test::MalformedXmlCase& c = GetParam();
  pugi::xml_document doc;
  FileLoad load = LoadXmlBytes(c.text, "/p/ParGen.xml", doc);
  EXPECT_EQ(load.state, FileState::Failed);
  EXPECT_EQ(load.error, "/p/ParGen.xml: not well-formed XML at line " + std::to_string(c.line) + ", column " +
                            std::to_string(c.column) + ": " + c.description);
  EXPECT_FALSE(doc.first_child()) << "nothing of a refused file is kept";
}

INSTANTIATE_TEST_SUITE_P(Xml, MalformedXml, testing::ValuesIn(test::MalformedXmlCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Bytes of text in UTF-16 or UTF-32, with or without a byte-order mark.
std::string Wide(std::u32string_view text, int width, bool bigEndian, bool mark) {
  std::u32string units = mark ? U"\uFEFF" : U"";
  units += text;
  std::string bytes;
  for (char32_t unit : units) {
    for (int k = 0; k < width; ++k) {
      const int shift = 8 * (bigEndian ? width - 1 - k : k);
      bytes.push_back(static_cast<char>((unit >> shift) & 0xFF));
    }
  }
  return bytes;
}

constexpr std::u32string_view kWideDocument =
    U"<Par_Gen><BACnet_Master_IP_Device_Name>Gr\u00F6\u00DFe \u20AC"
    U"</BACnet_Master_IP_Device_Name></Par_Gen>";
constexpr const char* kReadText =
    "Gr\xC3\xB6\xC3\x9F"
    "e \xE2\x82\xAC";  // "Größe €"

std::string Declared(const std::string& encoding, const std::string& text) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><Par_Gen><BACnet_Master_IP_Device_Name>" + text +
         "</BACnet_Master_IP_Device_Name></Par_Gen>";
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string text;  // the device name as read
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c) { return out << c.name; }

class XmlEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(XmlEncoding, ReadsAsUtf8) {
  pugi::xml_document doc;
  FileLoad load = LoadXmlBytes(GetParam().bytes, "ParGen.xml", doc);
  ASSERT_EQ(load.state, FileState::Loaded) << load.error;
  EXPECT_EQ(ElementText(DocumentElement(doc).child("BACnet_Master_IP_Device_Name")), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Xml, XmlEncoding,
    testing::Values(
        EncodingCase{"Utf8", Declared("UTF-8", kReadText), kReadText},
        EncodingCase{"Utf8Mark", "\xEF\xBB\xBF" + Declared("UTF-8", kReadText), kReadText},
        EncodingCase{"Utf16LittleEndianMark", Wide(kWideDocument, 2, false, true), kReadText},
        EncodingCase{"Utf16BigEndianMark", Wide(kWideDocument, 2, true, true), kReadText},
        EncodingCase{"Utf16LittleEndian", Wide(kWideDocument, 2, false, false), kReadText},
        EncodingCase{"Utf16BigEndian", Wide(kWideDocument, 2, true, false), kReadText},
        EncodingCase{"Utf32LittleEndianMark", Wide(kWideDocument, 4, false, true), kReadText},
        EncodingCase{"Utf32BigEndian", Wide(kWideDocument, 4, true, false), kReadText},
        // The mark decides, whatever the declaration names.
        EncodingCase{"Utf16MarkDeclaredOtherwise",
                     Wide(U"<?xml version=\"1.0\" encoding=\"Unicode\"?><Par_Gen><BACnet_Master_IP_Device_Name>\u00E9"
                          U"</BACnet_Master_IP_Device_Name></Par_Gen>",
                          2, false, true),
                     "\xC3\xA9"},
        EncodingCase{"Latin1",
                     Declared("ISO-8859-1",
                              "Gr\xF6\xDF"
                              "e"),
                     "Gr\xC3\xB6\xC3\x9F"
                     "e"},
        EncodingCase{"Latin1ByItsShortName",
                     Declared("latin1",
                              "Gr\xF6\xDF"
                              "e"),
                     "Gr\xC3\xB6\xC3\x9F"
                     "e"},
        EncodingCase{"Windows1252",
                     Declared("windows-1252",
                              "Gr\xF6\xDF"
                              "e \x80"),
                     kReadText},
        EncodingCase{"OtherEncodingInAscii", Declared("ISO-8859-15", "Grosse"), "Grosse"},
        EncodingCase{"CharacterReferences", Declared("US-ASCII", "Gr&#246;&#xDF;e &#8364;"), kReadText}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(XmlEncoding, ByteBeyondAsciiInAnEncodingWithoutATableIsRefusedWhereItStands) {
  pugi::xml_document doc;
  FileLoad load = LoadXmlBytes(Declared("ISO-8859-15",
                                        "Gr\xF6\xDF"
                                        "e \xA4"),
                               "ParGen.xml", doc);
  EXPECT_EQ(load.state, FileState::Failed);
  EXPECT_EQ(load.error, "ParGen.xml: not well-formed XML at line 1, column 86: not well-formed (invalid token)");
}

TEST(XmlEncoding, FaultColumnsCountCharactersAndNoByteOrderMark) {
  std::string utf32 = Wide(U"<a>x</a>", 4, false, true);
  utf32.replace(4 * 4, 4, "\x00\x00\x11\x00", 4);  // the "x": U+110000, beyond Unicode
  const std::pair<const char*, std::string> cases[] = {
      {"Utf8", "<a>\xC3\xA9\xE6\xB8\xA9\xE9</a>"},
      {"Utf8Mark", "\xEF\xBB\xBF<a>\xC3\xA9\xE6\xB8\xA9\xE9</a>"},
      {"Utf16Mark", Wide(U"<a>\u00E9\u6E29\u0001</a>", 2, true, true)},
      {"Utf32Mark", Wide(U"<a>\u00E9\u6E29\u0001</a>", 4, false, true)},
      {"Utf32BeyondUnicode", Wide(U"<a>\u00E9\u6E29", 4, false, true) + utf32.substr(4 * 4)},
  };
  for (const auto& [name, bytes] : cases) {
    pugi::xml_document doc;
    EXPECT_EQ(LoadXmlBytes(bytes, "ParGen.xml", doc).error,
              "ParGen.xml: not well-formed XML at line 1, column 6: not well-formed (invalid token)")
        << name;
  }
}

TEST(XmlTree, HoldsThePrologueAsNodesAndTheRootAsTheDocumentElement) {
  pugi::xml_document doc;
  FileLoad load = LoadXmlBytes(
      "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- made by hand -->\n"
      "<!DOCTYPE Par_Gen [<!ENTITY site \"north\"><!ATTLIST row Enable CDATA \"N\">]>\n"
      "<?editor mode=\"grid\"?>\n<Par_Gen>\n"
      "  <Name>&site; <![CDATA[<&>]]> &#233;</Name>\n  <Blank>  </Blank>\n  <Mixed>  <!--c-->  </Mixed>\n"
      "  <row Empty=\"\"/>\n</Par_Gen>\n<!--SW_VERSION = 1.202-->",
      "ParGen.xml", doc);
  ASSERT_EQ(load.state, FileState::Loaded) << load.error;

  std::vector<pugi::xml_node_type> top;
  for (pugi::xml_node node : doc.children()) top.push_back(node.type());
  EXPECT_EQ(top, (std::vector<pugi::xml_node_type>{pugi::node_declaration, pugi::node_comment, pugi::node_doctype,
                                                   pugi::node_pi, pugi::node_element, pugi::node_comment}));
  EXPECT_EQ(FirstNode(doc).type(), pugi::node_declaration);
  const pugi::xml_node root = DocumentElement(doc);
  EXPECT_STREQ(root.name(), "Par_Gen");
  EXPECT_EQ(ElementText(root.child("Name")), "north <&> \xC3\xA9");
  EXPECT_EQ(root.child("Name").last_child().previous_sibling().type(), pugi::node_cdata);
  EXPECT_EQ(ElementText(root.child("Blank")), "  ") << "blanks that are all an element holds are kept";
  EXPECT_EQ(ElementText(root.child("Mixed")), "") << "blanks beside other nodes are not";
  EXPECT_EQ(ElementText(root), "") << "nor are the blanks between elements";
  EXPECT_TRUE(root.child("row").attribute("Empty"));
  EXPECT_STREQ(root.child("row").attribute("Enable").value(), "N") << "the doctype's default is the parser's answer";
}

TEST(XmlRoot, IsTakenByTheReadersRuleAndIsEmptyWithoutALoadedFile) {
  const std::string text = "<!--c--><Par_Gen><?Name pi?><Name>a</Name><Name>b</Name></Par_Gen>";
  pugi::xml_document doc;
  EXPECT_EQ(LoadXmlRootBytes(text, "ParGen.xml", doc, FirstNode).root.type(), pugi::node_comment);
  const XmlRoot file = LoadXmlRootBytes(text, "ParGen.xml", doc);
  ASSERT_EQ(file.load.state, FileState::Loaded) << file.load.error;
  EXPECT_STREQ(file.root.name(), "Par_Gen");
  EXPECT_EQ(ElementText(ElementChild(file.root, "Name")), "a") << "the processing instruction is no element";
  EXPECT_FALSE(ElementChild(file.root, "Other"));

  const XmlRoot broken = LoadXmlRootBytes("<Par_Gen>", "ParGen.xml", doc, FirstNode);
  EXPECT_EQ(broken.load.state, FileState::Failed);
  EXPECT_FALSE(broken.root);
}

TEST(XmlWrite, ValuesXmlCannotCarryAreWrittenSoThatTheFileReadsBack) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("BACnet_Master_Access");
  root.append_child("Name").text().set(
      "a\x01"
      "b\x1F"
      "c\xE9"
      "d\xEF\xBF\xBF"
      "e");
  root.append_attribute("Mnemonic").set_value("tab\there\nline \xC3\xA9\x02");
  const std::string text = XmlTextRaw(doc);

  pugi::xml_document read;
  ASSERT_EQ(LoadXmlBytes(text, "BACnet_Master_Access.xml", read).state, FileState::Loaded) << text;
  EXPECT_EQ(ElementText(DocumentElement(read).child("Name")),
            "abc\xEF\xBF\xBD"
            "d\xEF\xBF\xBD"
            "e");
  EXPECT_STREQ(DocumentElement(read).attribute("Mnemonic").value(), "tab\there\nline \xC3\xA9");
  EXPECT_EQ(root.child("Name").text().get(), std::string("a\x01"
                                                         "b\x1F"
                                                         "c\xE9"
                                                         "d\xEF\xBF\xBF"
                                                         "e"))
      << "the document written from is left as it was";
}

struct CarriedCase {
  std::string text;
  std::string carried;
};

TEST(XmlCarriedText, KeepsWhatXmlCarriesAndMendsTheRest) {
  const CarriedCase cases[] = {
      {"plain \t\r\n text", "plain \t\r\n text"},
      {"\xE6\xB8\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD", "\xE6\xB8\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD"},
      {"a\x01\x08\x0B\x0C\x0E\x1F"
       "b",
       "ab"},
      {"caf\xE9", "caf\xEF\xBF\xBD"},
      {"cut \xC3", "cut \xEF\xBF\xBD"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const CarriedCase& c : cases) EXPECT_EQ(XmlCarriedText(c.text), c.carried) << c.text;
}

}  // namespace
}  // namespace rudoridavu
