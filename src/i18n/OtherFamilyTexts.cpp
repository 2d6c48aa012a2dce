#include "i18n/DefaultTexts.h"

#include "i18n/StringTable.h"

namespace rudoridavu {

const std::vector<SlotBlock>& OtherFamilyBlocks() {
  static const std::vector<SlotBlock> blocks = {
      {800, 846},   {900, 956},   {1000, 1058}, {1100, 1161}, {1200, 1241}, {1300, 1350},
      {1400, 1458}, {1500, 1515}, {1600, 1619}, {1700, 1727}, {1800, 1826}, {1900, 1926},
      {2000, 2025}, {2100, 2154}, {2200, 2208}, {2403, 2405}, {2500, 2586}, {2600, 2608},
  };
  return blocks;
}

std::vector<std::string> BuildDefaultTexts() {
  std::vector<std::string> texts(StringTable::kSlotCount, " ");
  for (const SlotBlock& block : OtherFamilyBlocks()) {
    for (int slot = block.first; slot <= block.last; ++slot) {
      texts[SlotIndex(slot)] = "Text " + std::to_string(slot);
    }
  }
  for (const DefaultText& entry : ProductTexts()) texts[SlotIndex(entry.index)] = entry.text;
  return texts;
}

}  // namespace rudoridavu
