#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "bacnet/ede/EdeObject.h"
#include "i18n/CheckFault.h"
#include "i18n/StringTable.h"

namespace rudoridavu {

// The check-box columns of the import preview that the user may change.
enum class EdeFlag { Import, Read, Write, Swap_Read, Swap_Write };

enum class EdeSwapColumn { Read, Write };

// Sets or clears one flag of the object at index (0-based). Setting Write on
// an object that is not commandable is refused with slot 713's text, the
// 1-based row number and slot 714's text, and changes nothing; an index past
// the list changes nothing either. nullopt when the change was made.
std::optional<CheckFault> SetEdeFlag(std::span<TBACnet_Var> objects, std::size_t index, EdeFlag flag, bool value,
                                     const StringTable& texts);

// Select All and Unselect All: the import flag of every object.
void SelectAllEde(std::span<TBACnet_Var> objects);
void UnselectAllEde(std::span<TBACnet_Var> objects);

// A double click on a swap column's header: clears that flag in every object
// when the first object has it set, else sets it in every object.
void ToggleEdeSwapColumn(std::span<TBACnet_Var> objects, EdeSwapColumn column);

}  // namespace rudoridavu
