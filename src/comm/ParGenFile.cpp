#include "comm/ParGenFile.h"

#include "BuildSettings.h"
#include "platform/AtomicFile.h"
#include "text/IntegerText.h"

namespace rudoridavu {
namespace {

std::string StoredForm(ValueForm form, std::string text) {
  switch (form) {
    case ValueForm::ListIndex:
      return ListIndexText(text);
    case ValueForm::Switch:
      return SwitchText(text);
    case ValueForm::Text:
      return text;
  }
  return text;
}

// The settings of a loaded file; defaults throughout when the load failed or found no file.
ParGenRead ParametersOf(const XmlRoot& file) {
  ParGenRead result;
  result.load = file.load;
  if (file.load.state != FileState::Loaded) return result;

  for (std::size_t i = 0; i < kCommSettingCount; ++i) {
    const CommSettingInfo& info = CommSettings()[i];
    pugi::xml_node element = file.root.child(info.element);
    if (!element) continue;
    result.parameters.values[i] = StoredForm(info.form, ElementText(element));
  }
  return result;
}

}  // namespace

ParGenRead ReadParGen(const std::string& path) {
  pugi::xml_document doc;
  return ParametersOf(LoadXmlRoot(path, doc));
}

ParGenRead ReadParGenBytes(const std::string& bytes, const std::string& name) {
  pugi::xml_document doc;
  return ParametersOf(LoadXmlRootBytes(bytes, name, doc));
}

ParGenRead ReadParGen(const FileVersion& file, const std::string& path) {
  pugi::xml_document doc;
  return ParametersOf(LoadXmlRootVersion(file, path, doc));
}

BACnetTypeRead ReadParGenBACnetType(const std::string& path) {
  pugi::xml_document doc;
  XmlRoot file = LoadXmlRoot(path, doc);
  pugi::xml_node element = ElementChild(file.root, CommElement(BACnet_Master_Type));
  if (!element) return {std::nullopt, std::move(file.load)};
  return {IntegerOr(ElementText(element), 0), std::move(file.load)};
}

std::string ParGenText(const CommunicationParameters& parameters) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kParGenRootName);
  doc.append_child(pugi::node_comment).set_value(kVersionComment);
  for (std::size_t i = 0; i < kCommSettingCount; ++i) {
    const CommSettingInfo& info = CommSettings()[i];
    std::string value = StoredForm(info.form, parameters.values[i]);
    root.append_child(info.element).text().set(value.c_str());
  }
  return XmlTextRaw(doc);
}

bool WriteParGen(const std::string& path, const CommunicationParameters& parameters, std::string& error) {
  return ReplaceFileAtomically(path, ParGenText(parameters), error);
}

}  // namespace rudoridavu
