#include "platform/Xml.h"

#include <sstream>

#include "platform/Folders.h"
#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

std::string Position(const std::string& bytes, std::ptrdiff_t offset) {
  int line = 1;
  int column = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(bytes.size()); ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string Save(const pugi::xml_document& doc, unsigned flags) {
  std::ostringstream out;
  doc.save(out, "\t", flags | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(out).str();
}

}  // namespace

XmlLoad LoadXmlBytes(const std::string& bytes, const std::string& name, pugi::xml_document& doc) {
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), kXmlParseOptions);
  if (parsed) return {XmlLoadState::Loaded, {}};
  // The offset counts the parser's (UTF-8) view; for UTF-8 files it is the byte offset.
  return {XmlLoadState::Failed,
          name + ": not well-formed XML at " + Position(bytes, parsed.offset) + ": " + parsed.description()};
}

XmlLoad LoadXmlFile(const std::string& path, pugi::xml_document& doc) {
  if (!PathExists(path)) {
    doc.reset();
    return {XmlLoadState::Missing, {}};
  }
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(path, bytes, error)) {
    doc.reset();
    return {XmlLoadState::Failed, error};
  }
  return LoadXmlBytes(bytes, path, doc);
}

std::string ElementText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

std::string XmlText(const pugi::xml_document& doc) { return Save(doc, pugi::format_indent); }

std::string XmlTextRaw(const pugi::xml_document& doc) { return Save(doc, pugi::format_raw); }

}  // namespace rudoridavu
