#include "platform/XmlChars.h"

#include "platform/TextFile.h"

namespace rudoridavu {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsCarried(std::string_view text) {
  while (!text.empty()) {
    const Utf8Sequence sequence = DecodeUtf8Sequence(text);
    if (sequence.length == 0 || !IsXmlChar(sequence.codePoint)) return false;
    text.remove_prefix(sequence.length);
  }
  return true;
}

// Visits every node below root, depth first in document order, without recursion.
template <typename Visit>
void ForEachNodeBelow(pugi::xml_node root, Visit visit) {
  pugi::xml_node node = root.first_child();
  while (node) {
    visit(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) return;
    node = node.next_sibling();
  }
}

}  // namespace

bool IsXmlChar(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

std::string XmlCarriedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Sequence sequence = DecodeUtf8Sequence(text);
    if (sequence.length == 0) {
      AppendUtf8(out, kReplacement);
      text.remove_prefix(1);
      continue;
    }
    const char32_t cp = sequence.codePoint;
    if (IsXmlChar(cp)) {
      out.append(text.substr(0, sequence.length));
    } else if (cp >= 0x20) {
      AppendUtf8(out, kReplacement);
    }
    text.remove_prefix(sequence.length);
  }
  return out;
}

bool CarriesEveryValue(pugi::xml_node root) {
  bool carried = true;
  ForEachNodeBelow(root, [&](pugi::xml_node node) {
    carried = carried && IsCarried(node.value());
    for (pugi::xml_attribute attribute : node.attributes()) carried = carried && IsCarried(attribute.value());
  });
  return carried;
}

void CarryEveryValue(pugi::xml_node root) {
  auto carry = [](auto item) {
    if (!IsCarried(item.value())) item.set_value(XmlCarriedText(item.value()).c_str());
  };
  ForEachNodeBelow(root, [&](pugi::xml_node node) {
    carry(node);
    for (pugi::xml_attribute attribute : node.attributes()) carry(attribute);
  });
}

}  // namespace rudoridavu
