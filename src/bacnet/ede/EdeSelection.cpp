/*
 * Changes the check-box flags of the import preview directly in the caller's object list. Columns
 * are mapped to pointers to TBACnet_Var's bool members, so one loop serves every whole-column
 * change. Single changes go through SetEdeFlag, which may refuse one.
 */
#include "bacnet/ede/EdeSelection.h"

#include <string>

namespace rudoridavu {
namespace {

constexpr int kErrorLineSlot = 713;
constexpr int kOnlyReadSlot = 714;

bool TBACnet_Var::*FlagOf(EdeFlag flag) {
  switch (flag) {
    case EdeFlag::Import:
      return &TBACnet_Var::import;
    case EdeFlag::Read:
      return &TBACnet_Var::read;
    case EdeFlag::Write:
      return &TBACnet_Var::write;
    case EdeFlag::Swap_Read:
      return &TBACnet_Var::Swap_Read;
    case EdeFlag::Swap_Write:
      return &TBACnet_Var::Swap_Write;
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return &TBACnet_Var::import;
}

bool TBACnet_Var::*FlagOf(EdeSwapColumn column) {
  return column == EdeSwapColumn::Read ? &TBACnet_Var::Swap_Read : &TBACnet_Var::Swap_Write;
}

void SetEvery(std::span<TBACnet_Var> objects, bool TBACnet_Var::*flag, bool value) {
  for (TBACnet_Var& object : objects) object.*flag = value;
}

}  // namespace

std::optional<CheckFault> SetEdeFlag(std::span<TBACnet_Var> objects, std::size_t index, EdeFlag flag, bool value,
                                     const StringTable& texts) {
  // Gives nullopt just as a made change does, so a caller that must tell the two apart checks the
  // index itself.
  if (index >= objects.size()) return std::nullopt;
  TBACnet_Var& object = objects[index];
  if (flag == EdeFlag::Write && value && !object.commandable) {
    return CheckFault{kErrorLineSlot, texts[kErrorLineSlot] + std::to_string(index + 1) + texts[kOnlyReadSlot]};
  }
  object.*FlagOf(flag) = value;
  return std::nullopt;
}

void SelectAllEde(std::span<TBACnet_Var> objects) { SetEvery(objects, &TBACnet_Var::import, true); }

void UnselectAllEde(std::span<TBACnet_Var> objects) { SetEvery(objects, &TBACnet_Var::import, false); }

void ToggleEdeSwapColumn(std::span<TBACnet_Var> objects, EdeSwapColumn column) {
  if (objects.empty()) return;
  bool TBACnet_Var::*flag = FlagOf(column);
  // The new value is worked out before the loop overwrites the first object: flags set, clear,
  // clear all become clear; clear, set, set all become set.
  SetEvery(objects, flag, !(objects.front().*flag));
}

}  // namespace rudoridavu
