#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bacnet/ede/EdeObjects.h"
#include "i18n/CheckFault.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The instances a device can have. 4194303 is the wildcard that stands for no
// device, and a negative one (-1 where the column could not be read) is none.
inline constexpr std::int64_t kLastEdeDeviceInstance = 4194302;
bool IsEdeDeviceInstance(std::int64_t instance);

// A device whose objects an EDE file lists: its instance, the name its own
// row gives it ("" when the file has no such row) and how many listed objects
// go with it when it is chosen: those that name it and those that name no
// device.
struct EdeDevice {
  std::int64_t instance = -1;
  std::string name;
  std::size_t objects = 0;

  bool operator==(const EdeDevice&) const = default;
};

// The names of the devices a file has a row for, by device instance.
using EdeDeviceNames = std::map<std::int64_t, std::string>;

// Counts the listed objects of each device as they are read: the distinct
// device instances, in the order they first appear. An object whose device
// instance is no device's (IsEdeDeviceInstance) names no device and is
// counted with every device.
class EdeDeviceTally {
 public:
  void Count(std::int64_t deviceInstance);
  // The devices counted, each with the name its own row gives it.
  std::vector<EdeDevice> Devices(const EdeDeviceNames& names) const;

 private:
  std::vector<EdeDevice> devices_;  // each with the objects that name it
  std::size_t withoutDevice_ = 0;
  std::size_t last_ = 0;  // the device counted last: a file lists a device's objects together
};

// The objects of one device, in list order, with those whose device instance
// is no device's: they go with whichever device is chosen. The kept objects
// share the texts of the list.
EdeObjects KeepEdeDeviceObjects(const EdeObjects& objects, std::int64_t instance);

// The device as the user picks it: "4001 – AHU1 (5 objects)".
std::string EdeDeviceText(const StringTable& texts, const EdeDevice& device);

// Whether an import may go ahead with the device chosen (none: every object).
// A fault, naming the file and listing its devices, when it has two or more
// and none is chosen, or when the chosen one is not among them.
std::optional<CheckFault> CheckEdeDeviceChoice(std::span<const EdeDevice> devices, std::optional<std::int64_t> chosen,
                                               const std::string& file, const StringTable& texts);

}  // namespace rudoridavu
