#pragma once

namespace rudoridavu {

inline constexpr const char* SoftwareCode = "CV40521";
inline constexpr const char* SoftwareDescription = "BACnet Master / Modbus TCP Slave - Converter";
inline constexpr const char* SoftwareVersion = "1.202";
inline constexpr const char* DocumentCode = "DK40521";
// The closing blank belongs to the caption.
inline constexpr const char* WindowTitle = "Ruvelo - Configurator CV40521 - BACnet Master / Modbus TCP Slave ";

}  // namespace rudoridavu
