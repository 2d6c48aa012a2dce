#pragma once

#include <string>
#include <string_view>

namespace rudoridavu {

// A name as the folded order compares it: letters in lower case, Latin
// letters with diacritics as their base letter ("Česky" as "cesky", "Straße"
// as "strasse"), every other character as it stands. Bytes that are not
// UTF-8 count as the Latin-1 characters of their value.
std::u32string FoldForOrder(std::string_view utf8);

// The order of names where no language's collation is at hand: by their
// folded forms; names that fold alike by their bytes, so the order is fixed.
bool FoldedLess(std::string_view a, std::string_view b);

}  // namespace rudoridavu
