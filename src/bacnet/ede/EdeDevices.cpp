/*
 * Tallies listed objects by the device they name, then narrows a list to one device and checks the
 * user's choice. Count runs once for each object and Devices after the last one, because a
 * device's own row may come later than its objects. Objects that name no device are held in a
 * single number until then.
 */
#include "bacnet/ede/EdeDevices.h"

#include <algorithm>
#include <utility>

namespace rudoridavu {
namespace {

std::string DeviceList(const StringTable& texts, std::span<const EdeDevice> devices) {
  if (devices.empty()) return texts[Msg::EdeNoDevices];
  std::string list;
  for (const EdeDevice& device : devices) {
    if (!list.empty()) list += "; ";
    list += EdeDeviceText(texts, device);
  }
  return list;
}

bool Lists(std::span<const EdeDevice> devices, std::int64_t instance) {
  return std::ranges::any_of(devices, [instance](const EdeDevice& device) { return device.instance == instance; });
}

}  // namespace

bool IsEdeDeviceInstance(std::int64_t instance) { return instance >= 0 && instance <= kLastEdeDeviceInstance; }

void EdeDeviceTally::Count(std::int64_t deviceInstance) {
  if (!IsEdeDeviceInstance(deviceInstance)) {
    ++withoutDevice_;
    return;
  }
  // last_ is only a guess and is tested before use: the size test covers the empty list, where
  // index 0 does not exist yet. The search through the list runs only when the instance differs
  // from the previous one.
  if (last_ >= devices_.size() || devices_[last_].instance != deviceInstance) {
    const auto known = std::ranges::find(devices_, deviceInstance, &EdeDevice::instance);
    // For a new device, known is the end, so last_ becomes the old size, which is the index
    // push_back fills next. Take it before push_back, which can invalidate known.
    last_ = static_cast<std::size_t>(known - devices_.begin());
    if (known == devices_.end()) devices_.push_back({deviceInstance, "", 0});
  }
  ++devices_[last_].objects;
}

std::vector<EdeDevice> EdeDeviceTally::Devices(const EdeDeviceNames& names) const {
  std::vector<EdeDevice> named = devices_;
  for (EdeDevice& device : named) {
    // With 3 and 2 objects of their own and 4 that name no device, two devices show 7 and 6, so
    // the counts can add up to more than the list holds. With no device counted, the result is
    // empty and the 4 appear nowhere.
    device.objects += withoutDevice_;
    if (const auto name = names.find(device.instance); name != names.end()) device.name = name->second;
  }
  return named;
}

EdeObjects KeepEdeDeviceObjects(const EdeObjects& objects, std::int64_t instance) {
  EdeRecords kept;
  for (const TBACnet_Var& object : objects) {
    if (object.device_obj_instance == instance || !IsEdeDeviceInstance(object.device_obj_instance)) {
      kept.push_back(object);
    }
  }
  return EdeObjects(std::move(kept), objects.Texts());
}

std::string EdeDeviceText(const StringTable& texts, const EdeDevice& device) {
  const std::string instance = std::to_string(device.instance);
  const std::string count = std::to_string(device.objects);
  const bool one = device.objects == 1;
  if (device.name.empty())
    return texts.Fill(one ? Msg::EdeDeviceUnnamedOne : Msg::EdeDeviceUnnamedMany, {instance, count});
  return texts.Fill(one ? Msg::EdeDeviceNamedOne : Msg::EdeDeviceNamedMany, {instance, device.name, count});
}

std::optional<CheckFault> CheckEdeDeviceChoice(std::span<const EdeDevice> devices, std::optional<std::int64_t> chosen,
                                               const std::string& file, const StringTable& texts) {
  // A choice is checked even when the file names no device: the list is then empty, so any chosen
  // instance is refused.
  if (chosen && !Lists(devices, *chosen)) {
    return CheckFault{0,
                      texts.Fill(Msg::EdeDeviceNotListed, {file, std::to_string(*chosen), DeviceList(texts, devices)})};
  }
  if (!chosen && devices.size() >= 2) {
    return CheckFault{
        0, texts.Fill(Msg::EdeDeviceNeeded, {file, std::to_string(devices.size()), DeviceList(texts, devices)})};
  }
  return std::nullopt;
}

}  // namespace rudoridavu
