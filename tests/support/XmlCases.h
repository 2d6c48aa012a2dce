#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace rudoridavu::test {

// A project or settings file that is not well-formed XML, and where and why a
// strict parser stops in it. Each was taken by a lenient reading before.
struct MalformedXmlCase {
  const char* name;
  std::string text;
  int line;
  int column;
  const char* description;

  // What a reader answers for the file at path.
  std::string Refusal(const std::string& path) const {
    return path + ": not well-formed XML at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": " + description;
  }
};

inline std::ostream& operator<<(std::ostream& out, const MalformedXmlCase& c) { return out << c.name; }

// "<!ENTITY e0 ...>" .. "<!ENTITY e9 ...>", each ten of the one before: e9 stands for 3 * 10^9 characters.
inline std::string EntityExpansionDoctype() {
  std::string doctype = "<!DOCTYPE Par_Gen [<!ENTITY e0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    std::string tenfold;
    for (int k = 0; k < 10; ++k) tenfold += "&e" + std::to_string(i - 1) + ";";
    doctype += "<!ENTITY e" + std::to_string(i) + " \"" + tenfold + "\">";
  }
  return doctype + "]>\n";
}

inline const std::vector<MalformedXmlCase>& MalformedXmlCases() {
  static const std::vector<MalformedXmlCase> cases = {
      {"BareAmpersand", "<Par_Gen>\n<BACnet_Master_IP_Device_Name>a & b</BACnet_Master_IP_Device_Name>\n</Par_Gen>", 2,
       34, "not well-formed (invalid token)"},
      {"RepeatedAttribute",
       "<BACnet_Master_Access><BACnet_Read>\n<row Enable=\"Y\" Enable=\"N\" IP_Address_Slave_ID=\"1.2.3.4\"/>\n"
       "</BACnet_Read></BACnet_Master_Access>",
       2, 17, "duplicate attribute"},
      {"SecondRoot", "<BACnet_Master_Access/><bad>a & b</bad>", 1, 24, "junk after document element"},
      {"TextAfterRoot", "<Par_Gen></Par_Gen>\nleft over", 2, 1, "junk after document element"},
      {"UndeclaredEntity", "<Par_Gen><BACnet_Master_IP_Device_Name>&nbsp;</BACnet_Master_IP_Device_Name></Par_Gen>", 1,
       40, "undefined entity"},
      {"UndeclaredEntityWithExternalDoctype",
       "<!DOCTYPE Par_Gen SYSTEM \"pargen.dtd\">\n<Par_Gen><BACnet_Master_Port>&port;</BACnet_Master_Port></Par_Gen>",
       2, 30, "undefined entity"},
      {"ExternalEntity",
       "<!DOCTYPE Par_Gen [<!ENTITY name SYSTEM \"/etc/hostname\">]>\n"
       "<Par_Gen><BACnet_Master_IP_Device_Name>&name;</BACnet_Master_IP_Device_Name></Par_Gen>",
       2, 40, "error in processing external entity reference"},
      {"EntityExpansionBeyondLimit",
       EntityExpansionDoctype() +
           "<Par_Gen><BACnet_Master_IP_Device_Name>&e9;</BACnet_Master_IP_Device_Name></Par_Gen>",
       2, 40, "limit on input amplification factor (from DTD and entities) breached"},
      {"LessThanInAttribute",
       "<BACnet_Master_Access><BACnet_Read><row Mnemonic=\"a < b\"/></BACnet_Read></BACnet_Master_Access>", 1, 53,
       "not well-formed (invalid token)"},
      {"UnclosedTag", "<BACnet_Master_Access><BACnet_Read>", 1, 36, "no element found"},
      {"MismatchedTag", "<Par_Gen>\n<BACnet_Master_Type>1</BACnet_Master_Typ>\n</Par_Gen>", 2, 24, "mismatched tag"},
      {"EmptyFile", "", 1, 1, "no element found"},
      {"BlanksOnly", "\n  \n", 3, 1, "no element found"},
      {"NoRoot", "<!--SW_VERSION = 1.202-->", 1, 26, "no element found"},
      {"DeclarationNotFirst", "\n<?xml version=\"1.0\"?><Par_Gen/>", 2, 1,
       "XML or text declaration not at start of entity"},
      {"NotUtf8", "<Par_Gen><BACnet_Master_IP_Device_Name>caf\xE9</BACnet_Master_IP_Device_Name></Par_Gen>", 1, 43,
       "not well-formed (invalid token)"},
      {"ControlCharacter", "<Par_Gen><BACnet_Master_IP_Device_Name>a&#1;b</BACnet_Master_IP_Device_Name></Par_Gen>", 1,
       41, "reference to invalid character number"},
      {"EncodingDeclaredWrongly", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Par_Gen/>", 1, 31,
       "encoding specified in XML declaration is incorrect"},
  };
  return cases;
}

// What editors and other tools put before the root element.
struct PrologueCase {
  const char* name;
  std::string prologue;
};

inline std::ostream& operator<<(std::ostream& out, const PrologueCase& c) { return out << c.name; }

inline const std::vector<PrologueCase>& PrologueCases() {
  static const std::vector<PrologueCase> cases = {
      {"Declaration", "<?xml version=\"1.0\"?>"},
      {"FullDeclarationOnItsOwnLine", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"},
      {"MarkAndDeclaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"},
      {"Doctype", "<!DOCTYPE configuration SYSTEM \"configuration.dtd\">\n"},
      {"DoctypeWithDeclarations",
       "<!DOCTYPE configuration [\n  <!ENTITY site \"north\">\n  <!ELEMENT row EMPTY>\n]>\n"},
      {"Comment", "<!-- exported by the plant tool -->\n"},
      {"ProcessingInstruction", "<?xml-stylesheet type=\"text/xsl\" href=\"view.xsl\"?>"},
      {"AllOfThem",
       "<?xml version=\"1.0\"?>\n<!-- exported -->\n<!DOCTYPE configuration>\n<?editor mode=\"table\"?>\n\n"},
  };
  return cases;
}

}  // namespace rudoridavu::test
