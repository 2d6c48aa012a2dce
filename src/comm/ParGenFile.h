#pragma once

#include <string>

#include "comm/CommunicationParameters.h"
#include "platform/Xml.h"

namespace rudoridavu {

struct ParGenRead {
  CommunicationParameters parameters = CommunicationParameters::Defaults();
  XmlLoadState state = XmlLoadState::Missing;
  std::string error;  // with Failed: the path, the parser's position and its description
};

// Reads ParGen.xml: each setting is the text of its element in the value form
// of the setting, or its default when the element is missing. A missing file
// gives all defaults; a file that cannot be parsed gives Failed (and defaults).
ParGenRead ReadParGen(const std::string& path);

// As ReadParGen, for the bytes of a file already read; name stands for the file in errors.
ParGenRead ReadParGenBytes(const std::string& bytes, const std::string& name);

// The whole file: the root Par_Gen with the 40 elements in order, then the
// version comment; no declaration, no indentation.
std::string ParGenText(const CommunicationParameters& parameters);

// Replaces ParGen.xml whole; false with a reason, the old file then untouched.
bool WriteParGen(const std::string& path, const CommunicationParameters& parameters, std::string& error);

}  // namespace rudoridavu
