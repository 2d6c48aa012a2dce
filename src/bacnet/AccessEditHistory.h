#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "bacnet/AccessCombinations.h"
#include "bacnet/AccessRows.h"

namespace rudoridavu {

// Where a step of the history changed the tables: its first changed row, from 0.
struct AccessPlace {
  AccessTable table = AccessTable::Read;
  std::size_t row = 0;

  bool operator==(const AccessPlace&) const = default;
};

// The undo and redo history of the access editor: each change of the tables
// (an edit, a paste, Insert Row, an import ...) is one step, kept as the rows
// it changed, before and after. Undo goes back no further than the tables the
// history started from.
class AccessEditHistory {
 public:
  // Starts afresh, from the tables as the editor shows them: nothing to undo or redo.
  void Reset(const AccessTables& start);

  // The change from the tables as last recorded to these becomes one step;
  // nothing when they are the same. A new step drops the steps undone.
  void Record(const AccessTables& tables);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // Puts the tables back as they were before the last step and returns where it
  // changed them; nothing, the tables untouched, when there is no step. Changes
  // of the tables not yet recorded are recorded first, as a step of their own.
  std::optional<AccessPlace> Undo(AccessTables& tables);

  // Makes the last step undone again; nothing when there is none, or when the
  // tables were changed since that undo.
  std::optional<AccessPlace> Redo(AccessTables& tables);

 private:
  template <class Row>
  struct RowChange {
    std::size_t row;
    Row before;
    Row after;
  };

  struct Step {
    std::vector<RowChange<BACnet_Read_Row>> read;
    std::vector<RowChange<BACnet_Write_Row>> write;

    AccessPlace Place() const;
  };

  // The step from the tables as last recorded to these; empty when they are the same.
  Step StepTo(const AccessTables& tables) const;
  // Writes each changed row as it was before the step (back) or after it.
  static void Apply(const Step& step, bool back, AccessTables& tables);
  // Takes the last step of from back (undo) or forward (redo) and keeps it in to.
  std::optional<AccessPlace> Replay(std::vector<Step>& from, std::vector<Step>& to, bool back, AccessTables& tables);

  AccessTables recorded_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

}  // namespace rudoridavu
