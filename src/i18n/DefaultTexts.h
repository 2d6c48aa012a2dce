#pragma once

#include <string>
#include <vector>

namespace rudoridavu {

struct DefaultText {
  int index;
  const char* text;
};

struct SlotBlock {
  int first;
  int last;
};

// The English texts of this product's own windows, in slot order.
const std::vector<DefaultText>& ProductTexts();

// Blocks owned by the editors of other converter families. This product
// never shows them, but language files may address their slots, so each
// slot carries a placeholder naming itself.
const std::vector<SlotBlock>& OtherFamilyBlocks();

// The 3000 default texts, slot by slot; " " outside every block.
std::vector<std::string> BuildDefaultTexts();

}  // namespace rudoridavu
