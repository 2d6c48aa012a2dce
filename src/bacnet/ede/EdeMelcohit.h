#pragma once

#include <string_view>

#include "bacnet/ede/EdeObject.h"
#include "bacnet/ede/EdeTexts.h"

namespace rudoridavu {

// Completes an object of a Melcohit file from its whole line, split at every
// ";" whatever separator the file uses: columns 11 to 23 give the positions,
// triggers, poll times, swap flags, priority and device address. A column that
// starts with a double quote runs to its closing quote (or to the end of the
// line when there is none); its text is what stands between the quotes, a
// doubled quote standing for one. Other texts are taken as they stand. The
// columns are kept in texts, and view the line, or texts when a column is
// unquoted; the swap flags go to the object itself.
// Returns false when the line ends before column 23: the fields of the missing
// columns keep their empty texts and false flags.
bool decodeForMelcohit(TBACnet_Var& Obj, std::string_view StrObj, EdeTexts& texts);

}  // namespace rudoridavu
