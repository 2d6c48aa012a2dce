#include "platform/XmlParse.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/Outcome.h"
#include "platform/XmlEncodings.h"

namespace rudoridavu {
namespace {

using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)>;

// Expat takes at most INT_MAX bytes a call.
constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 24;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Builds the tree from the parser's events as they come, in document order.
class TreeBuilder {
 public:
  TreeBuilder(XML_Parser parser, pugi::xml_document& doc) : parser_(parser), current_(doc) {
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &StartElement, &EndElement);
    XML_SetCharacterDataHandler(parser, &CharacterData);
    XML_SetCdataSectionHandler(parser, &StartCdata, &EndCdata);
    XML_SetCommentHandler(parser, &Comment);
    XML_SetProcessingInstructionHandler(parser, &ProcessingInstruction);
    XML_SetXmlDeclHandler(parser, &Declaration);
    XML_SetStartDoctypeDeclHandler(parser, &StartDoctype);
    XML_SetSkippedEntityHandler(parser, &SkippedEntity);
    XML_SetExternalEntityRefHandler(parser, &ExternalEntity);
  }

  // A fault a handler found, which the parser itself would let pass.
  const std::optional<XmlFault>& fault() const { return fault_; }

 private:
  static TreeBuilder& Of(void* data) { return *static_cast<TreeBuilder*>(data); }

  static void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    TreeBuilder& self = Of(data);
    self.FlushText(false);
    self.current_ = self.current_.append_child(name);
    for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
      self.current_.append_attribute(at[0]).set_value(at[1]);
    }
  }

  static void XMLCALL EndElement(void* data, const XML_Char*) {
    TreeBuilder& self = Of(data);
    self.FlushText(true);
    self.current_ = self.current_.parent();
  }

  static void XMLCALL CharacterData(void* data, const XML_Char* text, int length) {
    Of(data).text_.append(text, static_cast<std::size_t>(length));
  }

  static void XMLCALL StartCdata(void* data) { Of(data).FlushText(false); }

  static void XMLCALL EndCdata(void* data) {
    TreeBuilder& self = Of(data);
    self.current_.append_child(pugi::node_cdata).set_value(self.text_.c_str());
    self.text_.clear();
  }

  static void XMLCALL Comment(void* data, const XML_Char* text) {
    TreeBuilder& self = Of(data);
    self.FlushText(false);
    self.current_.append_child(pugi::node_comment).set_value(text);
  }

  static void XMLCALL ProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    TreeBuilder& self = Of(data);
    self.FlushText(false);
    pugi::xml_node node = self.current_.append_child(pugi::node_pi);
    node.set_name(target);
    node.set_value(text);
  }

  // Only the document's own declaration has a version (an external entity's has none).
  static void XMLCALL Declaration(void* data, const XML_Char* version, const XML_Char* encoding, int standalone) {
    if (version == nullptr) return;
    pugi::xml_node node = Of(data).current_.append_child(pugi::node_declaration);
    node.append_attribute("version").set_value(version);
    if (encoding != nullptr) node.append_attribute("encoding").set_value(encoding);
    if (standalone != -1) node.append_attribute("standalone").set_value(standalone == 1 ? "yes" : "no");
  }

  static void XMLCALL StartDoctype(void* data, const XML_Char* name, const XML_Char*, const XML_Char*, int) {
    Of(data).current_.append_child(pugi::node_doctype).set_value(name);
  }

  // A reference in the text to an entity the document does not declare, let pass
  // by the parser only because the doctype names an external part, never read.
  static void XMLCALL SkippedEntity(void* data, const XML_Char*, int isParameterEntity) {
    TreeBuilder& self = Of(data);
    if (isParameterEntity) return;
    self.fault_ = XmlFault{XML_GetCurrentLineNumber(self.parser_), XML_GetCurrentColumnNumber(self.parser_) + 1,
                           XML_ErrorString(XML_ERROR_UNDEFINED_ENTITY)};
    XML_StopParser(self.parser_, XML_FALSE);
  }

  static int XMLCALL ExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    return XML_STATUS_ERROR;
  }

  // A text of blanks only stays when it is all its element holds.
  void FlushText(bool elementEnds) {
    if (text_.empty()) return;
    if (!IsBlank(text_) || (elementEnds && !current_.first_child())) {
      current_.append_child(pugi::node_pcdata).set_value(text_.c_str());
    }
    text_.clear();
  }

  XML_Parser parser_;
  pugi::xml_node current_;
  std::string text_;
  std::optional<XmlFault> fault_;
};

int XMLCALL DeclaredEncoding(void*, const XML_Char* name, XML_Encoding* info) {
  const std::array<int, 256> codePoints = SingleByteCodePoints(name);
  std::copy(codePoints.begin(), codePoints.end(), info->map);
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// The parser's name for the encoding the first bytes fix; it overrides the
// declaration, as the bytes did for pugixml. nullptr: the declaration decides.
const char* ParserEncoding(FixedEncoding encoding) {
  switch (encoding) {
    case FixedEncoding::Utf8:
      return "UTF-8";
    case FixedEncoding::Utf16BigEndian:
      return "UTF-16BE";
    case FixedEncoding::Utf16LittleEndian:
      return "UTF-16LE";
    case FixedEncoding::Utf32BigEndian:
    case FixedEncoding::Utf32LittleEndian:
      return "UTF-8";  // read after Utf32AsUtf8
    case FixedEncoding::None:
      return nullptr;
  }
  return nullptr;
}

bool Feed(XML_Parser parser, std::string_view bytes) {
  do {
    const std::size_t size = std::min(bytes.size(), kMostBytesPerCall);
    const bool last = size == bytes.size();
    if (XML_Parse(parser, bytes.data(), static_cast<int>(size), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      return false;
    }
    bytes.remove_prefix(size);
  } while (!bytes.empty());
  return true;
}

}  // namespace

std::optional<XmlFault> ParseXml(std::string_view bytes, pugi::xml_document& doc) {
  doc.reset();
  // The parser would count a byte-order mark as the first column.
  const XmlSignature signature = DetectXmlSignature(bytes);
  bytes.remove_prefix(signature.markLength);
  std::string converted;
  if (signature.encoding == FixedEncoding::Utf32BigEndian || signature.encoding == FixedEncoding::Utf32LittleEndian) {
    converted = Utf32AsUtf8(bytes, signature.encoding == FixedEncoding::Utf32BigEndian);
    bytes = converted;
  }

  ParserHandle parser(XML_ParserCreate(ParserEncoding(signature.encoding)), &XML_ParserFree);
  if (!parser) return XmlFault{1, 1, kOutOfMemoryReason};
  XML_SetUnknownEncodingHandler(parser.get(), &DeclaredEncoding, nullptr);
  // The doctype's external part is never read (nor is any other file).
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  TreeBuilder builder(parser.get(), doc);
  if (Feed(parser.get(), bytes)) return std::nullopt;

  doc.reset();
  if (builder.fault()) return builder.fault();
  return XmlFault{XML_GetCurrentLineNumber(parser.get()), XML_GetCurrentColumnNumber(parser.get()) + 1,
                  XML_ErrorString(XML_GetErrorCode(parser.get()))};
}

}  // namespace rudoridavu
