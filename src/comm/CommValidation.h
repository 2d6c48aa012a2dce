#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "comm/CommunicationParameters.h"
#include "i18n/CheckFault.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// True when the name holds a character other than '0'..'9' and 'a'..'z'
// (that is, true means the name is NOT valid: the inverse of Outcome::ok, kept
// as the system has always answered); an empty name is valid.
bool Check_Device_Name(std::string_view name);

// Checks what the selected BACnet type uses, then the Modbus TCP server side,
// in the order the user meets the fields; nullopt when everything passes.
std::optional<CheckFault> Controllo_Dati(const CommunicationParameters& parameters, const StringTable& texts);

}  // namespace rudoridavu
