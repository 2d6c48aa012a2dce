#pragma once

#include <cstdint>
#include <string>

#include "compiler/BankParameters.h"
#include "platform/Xml.h"

namespace rudoridavu {

struct CommunicationRead {
  std::int32_t bankType = 0;  // the BACnet type read, whatever its value; 0 without a file
  FileLoad load;
};

// Reads ParGen.xml into both records, each missing or non-integer value taking
// the compiler's fall-back. A missing file leaves both records as they are
// with bank type 0; so does a file that cannot be read or parsed, reported as
// Failed so that the compile stops before writing anything.
CommunicationRead ApplyCommunicationParameters(const std::string& parGenPath, BankParameters& standard,
                                               BankParameters& esp32);

}  // namespace rudoridavu
