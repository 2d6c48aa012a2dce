#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "bacnet/map/ModbusMap.h"

namespace rudoridavu {

// The name a map line gives its table: "read" or "write".
inline const char* MapTableName(AccessTable table) { return table == AccessTable::Read ? "read" : "write"; }

// The columns of a map line, in the order the JSON objects and the CSV lines give them.
using MapValue = std::variant<int MapEntry::*, std::int64_t MapEntry::*, std::string MapEntry::*>;

// What a column tells of a row: where it lies, in bytes or in registers, which
// a row the map cannot place has not; or what the row holds.
enum class MapColumnKind { Row, Bytes, Registers };

struct MapColumn {
  const char* key;
  MapValue value;
  MapColumnKind kind = MapColumnKind::Row;
};

inline constexpr MapColumn kMapColumns[] = {
    {"row", &MapEntry::row},
    {"position", &MapEntry::position, MapColumnKind::Bytes},
    {"num_byte", &MapEntry::numByte, MapColumnKind::Bytes},
    {"start_bit", &MapEntry::startBit},
    {"first_register", &MapEntry::firstRegister, MapColumnKind::Registers},
    {"last_register", &MapEntry::lastRegister, MapColumnKind::Registers},
    {"address", &MapEntry::address},
    {"object_type", &MapEntry::objectType},
    {"object_instance", &MapEntry::instance},
    {"property", &MapEntry::property},
    {"data_type", &MapEntry::dataType},
    {"mnemonic", &MapEntry::mnemonic},
    {"flags", &MapEntry::flags},
};

}  // namespace rudoridavu
